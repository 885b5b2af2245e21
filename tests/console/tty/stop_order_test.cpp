#include "console/tty/stop_order.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

namespace {

using console::tty::path_cost;
using console::tty::shorten_path;
using console::tty::StopCosts;

// Stops at points of a line, the start at 0 and the end at `end`: going
// from a to b costs |a - b|, so the shortest path visits them in order.
StopCosts on_a_line(const std::vector<int>& points, int end) {
  const std::size_t n = points.size();
  StopCosts cost((n + 1) * (n + 1));
  auto at = [&](std::size_t place, bool as_from) { return place == n ? (as_from ? 0 : end) : points[place]; };
  for (std::size_t from = 0; from <= n; ++from) {
    for (std::size_t to = 0; to <= n; ++to) {
      cost[from * (n + 1) + to] = static_cast<std::uint32_t>(std::abs(at(from, true) - at(to, false)));
    }
  }
  return cost;
}

TEST(StopOrder, PathCostCountsTheStartAndTheEnd) {
  StopCosts cost = on_a_line({5, 2}, 9);
  EXPECT_EQ(path_cost(cost, {0, 1}), 5u + 3u + 7u);
  EXPECT_EQ(path_cost(cost, {1, 0}), 2u + 3u + 4u);
}

TEST(StopOrder, StopsOutOfPlaceAreMovedWhereTheyBelong) {
  struct Case {
    const char* what;
    std::vector<int> points;
  };
  const Case cases[] = {
      {"one stop at the far end", {9, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"a piece of three at the front", {7, 8, 9, 1, 2, 3, 4, 5, 6}},
      {"every stop backwards", {9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"two pieces swapped", {6, 7, 8, 9, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    StopCosts cost = on_a_line(c.points, 10);
    std::vector<std::size_t> order(c.points.size());
    std::iota(order.begin(), order.end(), 0);
    EXPECT_EQ(shorten_path(cost, order), 10u) << c.what;
    std::vector<int> visited;
    visited.reserve(order.size());
    for (std::size_t stop : order) visited.push_back(c.points[stop]);
    EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end())) << c.what;
  }
}

// On any costs the result is an order of the same stops, its cost is what
// it returns, and it is never longer than where it started.
TEST(StopOrder, NeverLongerThanTheOrderItStartsFrom) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const std::size_t n = 1 + random() % 12;
    StopCosts cost((n + 1) * (n + 1));
    for (auto& c : cost) c = static_cast<std::uint32_t>(random() % 20);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    const std::uint64_t before = path_cost(cost, order);
    const std::uint64_t after = shorten_path(cost, order);
    EXPECT_LE(after, before);
    EXPECT_EQ(after, path_cost(cost, order));
    std::vector<std::size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> all(n);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
  }
}

}  // namespace
