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

}  // namespace output_bench
