#include "console/tty/stop_order.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

namespace {

using console::tty::kick_path;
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

StopCosts random_costs(std::mt19937& random, std::size_t n) {
  StopCosts cost((n + 1) * (n + 1));
  for (auto& c : cost) c = static_cast<std::uint32_t>(random() % 20);
  return cost;
}

bool same_stops(std::vector<std::size_t> order) {
  std::sort(order.begin(), order.end());
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] != i) return false;
  }
  return true;
}

// On any costs the result is an order of the same stops, its cost is what
// it returns, and it is never longer than where it started; the kicks
// after it likewise, on paths long enough to be kicked.
TEST(StopOrder, NeverLongerThanTheOrderItStartsFrom) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const std::size_t n = 1 + random() % (round < 150 ? 12 : 40);
    const StopCosts cost = random_costs(random, n);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    const std::uint64_t before = path_cost(cost, order);
    const std::uint64_t after = shorten_path(cost, order);
    EXPECT_LE(after, before);
    EXPECT_EQ(after, path_cost(cost, order));
    EXPECT_TRUE(same_stops(order));
    const std::uint64_t kicked = kick_path(cost, order, 50);
    EXPECT_LE(kicked, after);
    EXPECT_EQ(kicked, path_cost(cost, order));
    EXPECT_TRUE(same_stops(order));
  }
}

// The shortest path by dynamic programming over the sets of stops visited.
std::uint64_t shortest(const StopCosts& cost, std::size_t n) {
  const std::size_t sets = std::size_t{1} << n;
  const std::uint64_t none = std::numeric_limits<std::uint64_t>::max() / 2;
  std::vector<std::uint64_t> best(sets * n, none);  // [set * n + last]
  for (std::size_t s = 0; s < n; ++s) best[(std::size_t{1} << s) * n + s] = cost[n * (n + 1) + s];
  for (std::size_t set = 1; set < sets; ++set) {
    for (std::size_t last = 0; last < n; ++last) {
      const std::uint64_t here = best[set * n + last];
      if (here >= none) continue;
      for (std::size_t next = 0; next < n; ++next) {
        if ((set >> next) & 1u) continue;
        std::uint64_t& there = best[(set | (std::size_t{1} << next)) * n + next];
        there = std::min(there, here + cost[last * (n + 1) + next]);
      }
    }
  }
  std::uint64_t least = none;
  for (std::size_t last = 0; last < n; ++last)
    least = std::min(least, best[(sets - 1) * n + last] + cost[last * (n + 1) + n]);
  return least;
}

// Where moving one piece at a time settles above the shortest path, four
// kicks a stop carry most of those paths down to the shortest (they are a
// search, not a proof: a few stay above).
TEST(StopOrder, KicksCarryMostPathsThatSettleAboveTheShortestDownToIt) {
  std::mt19937 random(11);
  const std::size_t n = 12;
  int settled_above = 0;
  int kicked_down = 0;
  for (int round = 0; round < 60; ++round) {
    const StopCosts cost = random_costs(random, n);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    const std::uint64_t least = shortest(cost, n);
    if (shorten_path(cost, order) == least) continue;
    ++settled_above;
    if (kick_path(cost, order, 4 * static_cast<int>(n)) == least) ++kicked_down;
  }
  EXPECT_GE(settled_above, 20);
  EXPECT_GE(kicked_down * 4, settled_above * 3);
}

}  // namespace
