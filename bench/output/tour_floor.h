// Floors under the cheapest tour through n places (one cycle through them
// all, as a path from a start back to an end at the same place), given
// the cost of every arc: cost[from * n + to], UNREACHABLE where there is
// no arc.
#pragma once

#include <cstddef>
#include <vector>

namespace output_bench {

using Costs = std::vector<std::size_t>;

constexpr std::size_t UNREACHABLE = 1u << 20;

// The cheapest assignment (each place leads to one place and is led to
// from one), and when that falls into several cycles, what joining them
// costs at least: O(n^3), often well below the cheapest tour.
std::size_t assignment_floor(const Costs& cost, std::size_t n);

// The cheapest tour's cost, proved by branch and bound over assignments
// from a tour known to cost `known`; where that takes more than a few
// thousand assignments, the least floor still open, which is no more.
std::size_t shortest_tour_floor(const Costs& cost, std::size_t n, std::size_t known);

// A floor under the cheapest tour by Lagrangian relaxation: the least
// spanning arborescence from the last place (each other place entered
// once) and an arc back into it, with a price on leaving each place moved
// until each is left about once; at most `known`.
std::size_t arborescence_floor(const Costs& cost, std::size_t n, std::size_t known);

// The columns a point may take: 1 to POINT_COLUMNS.
inline constexpr int POINT_COLUMNS = 80;

// Places that are a point on a row rather than a fixed spot: the tour
// comes to one at any column p and leaves it from that column
// (stay[k][p - 1] bytes more), or from a column right of it, the spaces
// written on the way costing a byte each past the first free_right[k][p -
// 1] of them, and past as many as there are cells between that spaces may
// blank (to_blank_before[k]). Their arcs, by column (moves are small, so a
// byte holds each), for k and l numbering the points:
//   into[k][from * POINT_COLUMNS + p - 1]: from place `from`, not a point, to point k at column p;
//   out_of[k][to * POINT_COLUMNS + q - 1]: from point k left at column q to place `to`, not a point;
//   between[k * K + l][(q - 1) * POINT_COLUMNS + p - 1]: from point k left at q to point l at p.
struct Points {
  std::vector<std::size_t> place;
  std::vector<std::vector<std::size_t>> free_right;
  std::vector<std::vector<std::size_t>> stay;
  // How many cells before each column (1 to POINT_COLUMNS + 1) spaces
  // may blank; none where empty.
  std::vector<std::vector<std::size_t>> to_blank_before;
  // Where not empty, leaving point k from q come to at p < q costs at
  // least right_more[k][(p - 1) * POINT_COLUMNS + q - 1] beyond the moves:
  // the cells written on the way and the rest of its row's blanking.
  std::vector<std::vector<unsigned char>> right_more;
  std::vector<std::vector<unsigned char>> into, out_of, between;
};

// The cost of the tour from the last place through `order` (the others)
// and back, each point at its best column.
std::size_t tour_cost(const Costs& cost, std::size_t n, const std::vector<std::size_t>& order, const Points& points);

// As above, with points: their arcs in `cost` are ignored (the least over
// their columns is taken). The branch and bound also splits a point's
// columns in two where a tour enters it at one column and leaves from
// another it could not have reached.
std::size_t shortest_tour_floor(const Costs& cost, std::size_t n, const std::vector<std::size_t>& known,
                                const Points& points);

}  // namespace output_bench
