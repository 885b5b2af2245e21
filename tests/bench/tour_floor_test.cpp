#include "bench/output/tour_floor.h"

#include <algorithm>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

namespace {

using output_bench::assignment_floor;
using output_bench::Costs;
using output_bench::shortest_tour_floor;
using output_bench::UNREACHABLE;

// The cheapest tour by trying every order of places 0..n-2 between the
// last place and itself.
std::size_t cheapest_tour(const Costs& cost, std::size_t n) {
  std::vector<std::size_t> order(n - 1);
  std::iota(order.begin(), order.end(), 0);
  std::size_t best = UNREACHABLE * n;
  do {
    std::size_t at = n - 1;
    std::size_t total = 0;
    for (std::size_t place : order) {
      total += cost[at * n + place];
      at = place;
    }
    best = std::min(best, total + cost[at * n + n - 1]);
  } while (std::next_permutation(order.begin(), order.end()));
  return best;
}

// Random costs whose cheapest assignment mostly falls into several cycles:
// the branch and bound must then prove the tour, and the assignment's
// floor must stay below it. Up to nine places, each checked against every
// order.
TEST(TourFloor, BranchAndBoundFindsTheCheapestTourAndTheAssignmentStaysBelowIt) {
  std::mt19937 random(3);
  for (int round = 0; round < 1500; ++round) {
    const std::size_t n = 2 + random() % 8;
    Costs cost(n * n);
    for (std::size_t from = 0; from < n; ++from) {
      for (std::size_t to = 0; to < n; ++to) cost[from * n + to] = from == to ? UNREACHABLE : random() % 30;
    }
    const std::size_t cheapest = cheapest_tour(cost, n);
    EXPECT_EQ(shortest_tour_floor(cost, n, cheapest + 50), cheapest) << "round " << round;
    EXPECT_LE(assignment_floor(cost, n), cheapest) << "round " << round;
  }
}

// Two pairs of places that lead cheaply to each other and dearly anywhere
// else: the assignment takes the two cycles, the tour must pay to join them.
TEST(TourFloor, JoiningCyclesIsPaidFor) {
  const std::size_t n = 4;
  Costs cost(n * n, 10);
  for (std::size_t i = 0; i < n; ++i) cost[i * n + i] = UNREACHABLE;
  cost[0 * n + 1] = cost[1 * n + 0] = 1;
  cost[2 * n + 3] = cost[3 * n + 2] = 1;
  EXPECT_EQ(cheapest_tour(cost, n), 22u);
  EXPECT_EQ(shortest_tour_floor(cost, n, 40), 22u);
  EXPECT_GT(assignment_floor(cost, n), 4u);  // more than the two cycles alone
  EXPECT_LE(assignment_floor(cost, n), 22u);
}

}  // namespace
