#include "bench/output/tour_floor.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

namespace {

using output_bench::arborescence_floor;
using output_bench::assignment_floor;
using output_bench::Costs;
using output_bench::POINT_COLUMNS;
using output_bench::Points;
using output_bench::shortest_tour_floor;
using output_bench::tour_cost;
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

// Costs of 0 to 29 between every two of n places.
Costs random_costs(std::mt19937& random, std::size_t n) {
  Costs cost(n * n);
  for (std::size_t from = 0; from < n; ++from) {
    for (std::size_t to = 0; to < n; ++to) cost[from * n + to] = from == to ? UNREACHABLE : random() % 30;
  }
  return cost;
}

// Random costs whose cheapest assignment mostly falls into several cycles:
// the branch and bound must then prove the tour, and the assignment's and
// the Lagrangian floors must stay below it. Up to nine places, each
// checked against every order.
TEST(TourFloor, BranchAndBoundFindsTheCheapestTourAndTheFloorsStayBelowIt) {
  std::mt19937 random(3);
  for (int round = 0; round < 1500; ++round) {
    const std::size_t n = 2 + random() % 8;
    const Costs cost = random_costs(random, n);
    const std::size_t cheapest = cheapest_tour(cost, n);
    EXPECT_EQ(shortest_tour_floor(cost, n, cheapest + 50), cheapest) << "round " << round;
    EXPECT_LE(assignment_floor(cost, n), cheapest) << "round " << round;
    EXPECT_LE(arborescence_floor(cost, n, cheapest + 20), cheapest) << "round " << round;
  }
}

// Places along a line (moves as long as the distance, one more going
// left): the assignment takes two-cycles of neighbours and stays below the
// tour, and the Lagrangian floor is the tour itself.
TEST(TourFloor, ArborescenceFloorClosesOnALineWhereTheAssignmentDoesNot) {
  const std::size_t n = 8;
  Costs line(n * n);
  for (std::size_t from = 0; from < n; ++from) {
    for (std::size_t to = 0; to < n; ++to) {
      line[from * n + to] = from == to ? UNREACHABLE : (from < to ? to - from : from - to + 1);
    }
  }
  const std::size_t cheapest = cheapest_tour(line, n);
  EXPECT_EQ(arborescence_floor(line, n, cheapest + 5), cheapest);
  EXPECT_LT(assignment_floor(line, n), cheapest);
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

// Points with random arcs by column: the cheapest tour by trying every
// order, every column each point is entered at and every column right of
// it that it is left from.
struct PointCase {
  std::size_t n;
  Costs cost;  // between places that are not points
  Points points;
  int live;  // the columns a cheapest tour may use
};

// Arcs to or from a point at a column past `live` cost 255, more than any
// tour at live columns: the cheapest tour keeps its points at those. With
// `right_more`, leaving a point right of where it was come to may cost
// more again.
PointCase random_points(std::mt19937& random, std::size_t n, std::size_t count, int live, bool right_more) {
  const auto width = static_cast<std::size_t>(POINT_COLUMNS);
  auto move = [&](std::size_t at) {
    return static_cast<unsigned char>(at % width < static_cast<std::size_t>(live) ? random() % 30 : 255);
  };
  PointCase c{n, random_costs(random, n), {}, live};
  for (std::size_t k = 0; k < count; ++k) {
    c.points.place.push_back(k);
    std::vector<std::size_t> free(width);
    for (std::size_t& columns : free) columns = random() % 4;
    c.points.free_right.push_back(free);
    std::vector<std::size_t> stay(width);
    for (std::size_t& bytes : stay) bytes = random() % 3;
    c.points.stay.push_back(stay);
    std::vector<std::size_t> to_blank(width + 1, 0);
    for (std::size_t at = 1; at <= width; ++at) to_blank[at] = to_blank[at - 1] + random() % 2;
    c.points.to_blank_before.push_back(to_blank);
    std::vector<unsigned char> more(right_more ? width * width : 0);
    for (unsigned char& bytes : more) bytes = static_cast<unsigned char>(random() % 6);
    c.points.right_more.push_back(more);
    std::vector<unsigned char> into(n * width), out_of(n * width);
    for (std::size_t at = 0; at < into.size(); ++at) into[at] = move(at);
    for (std::size_t at = 0; at < out_of.size(); ++at) out_of[at] = move(at);
    c.points.into.push_back(into);
    c.points.out_of.push_back(out_of);
  }
  for (std::size_t pair = 0; pair < count * count; ++pair) {
    std::vector<unsigned char> between(width * width);
    for (std::size_t at = 0; at < between.size(); ++at) {
      between[at] = at / width < static_cast<std::size_t>(live) ? move(at) : 255;
    }
    c.points.between.push_back(between);
  }
  return c;
}

// What the order costs with the points at the given columns, entered at
// entry[k] and left from left[k].
std::size_t cost_at(const PointCase& c, const std::vector<std::size_t>& order, const std::vector<int>& entry,
                    const std::vector<int>& left) {
  const auto width = static_cast<std::size_t>(POINT_COLUMNS);
  const std::size_t points = c.points.place.size();
  auto column = [](int at) { return static_cast<std::size_t>(at - 1); };
  std::size_t total = 0;
  std::size_t at = c.n - 1;
  auto step = [&](std::size_t to) {
    const bool from_point = at < points;
    const bool to_point = to < points;
    if (!from_point && !to_point) total += c.cost[at * c.n + to];
    if (!from_point && to_point) total += c.points.into[to][at * width + column(entry[to])];
    if (from_point && !to_point) total += c.points.out_of[at][to * width + column(left[at])];
    if (from_point && to_point) {
      total += c.points.between[at * points + to][column(left[at]) * width + column(entry[to])];
    }
    at = to;
  };
  for (std::size_t place : order) step(place);
  step(c.n - 1);
  for (std::size_t k = 0; k < points; ++k) {
    const auto past = static_cast<std::size_t>(left[k] - entry[k]);
    const auto& to_blank = c.points.to_blank_before[k];
    const std::size_t free =
        std::min(c.points.free_right[k][column(entry[k])], to_blank[column(left[k])] - to_blank[column(entry[k])]);
    if (past == 0) total += c.points.stay[k][column(entry[k])];
    std::size_t more = past > free ? past - free : 0;
    if (past > 0 && !c.points.right_more[k].empty()) {
      more = std::max<std::size_t>(more, c.points.right_more[k][column(entry[k]) * width + column(left[k])]);
    }
    total += more;
  }
  return total;
}

// Every choice of live columns for the order.
std::size_t cheapest_at_columns(const PointCase& c, const std::vector<std::size_t>& order) {
  const std::size_t points = c.points.place.size();
  std::vector<int> entry(points, 1), left(points, 1);
  std::size_t best = UNREACHABLE * c.n;
  auto choose = [&](auto& self, std::size_t k) -> void {
    if (k == points) {
      best = std::min(best, cost_at(c, order, entry, left));
      return;
    }
    for (entry[k] = 1; entry[k] <= c.live; ++entry[k]) {
      for (left[k] = entry[k]; left[k] <= c.live; ++left[k]) self(self, k + 1);
    }
  };
  choose(choose, 0);
  return best;
}

TEST(TourFloor, PointsTakeTheirBestColumnsAndTheBranchAndBoundFindsTheCheapestTour) {
  std::mt19937 random(5);
  struct Shape {
    std::size_t n, points, rounds;
    int live;
    bool right_more;
  };
  for (const Shape shape :
       {Shape{3, 1, 40, POINT_COLUMNS, false}, Shape{5, 1, 10, POINT_COLUMNS, false}, Shape{6, 2, 20, 7, false},
        Shape{7, 3, 3, 4, false}, Shape{3, 1, 40, POINT_COLUMNS, true}, Shape{6, 2, 8, 7, true}}) {
    for (std::size_t round = 0; round < shape.rounds; ++round) {
      const PointCase c = random_points(random, shape.n, shape.points, shape.live, shape.right_more);
      std::vector<std::size_t> order(shape.n - 1);
      std::iota(order.begin(), order.end(), 0);
      std::size_t cheapest = UNREACHABLE * shape.n;
      do {
        const std::size_t at_best = cheapest_at_columns(c, order);
        ASSERT_EQ(tour_cost(c.cost, c.n, order, c.points), at_best) << shape.n << " places, round " << round;
        cheapest = std::min(cheapest, at_best);
      } while (std::next_permutation(order.begin(), order.end()));
      std::iota(order.begin(), order.end(), 0);
      EXPECT_EQ(shortest_tour_floor(c.cost, c.n, order, c.points), cheapest) << shape.n << " places, round " << round;
    }
  }
}

}  // namespace
