// The order in which to visit a number of stops on one path from a fixed
// start to a fixed end, when the cost of going from each place to each
// other is known: a short one found by moving pieces of the path (one to
// eight stops kept in their order) to wherever that saves most, until no
// move saves anything, and for a long path, by kicks out of where that
// settles. Not always the shortest, but never longer than the order it
// starts from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace console::tty {

// cost[from * (n + 1) + to] for n stops: places 0 to n-1 are the stops,
// place n is the start as `from` and the end as `to`.
using StopCosts = std::vector<std::uint32_t>;

// What `order` (a permutation of 0..n-1) costs, start and end included.
std::uint64_t path_cost(const StopCosts& cost, const std::vector<std::size_t>& order);

// Improves `order` in place and returns its cost.
std::uint64_t shorten_path(const StopCosts& cost, std::vector<std::size_t>& order);

// Tries `kicks` times to improve an order shorten_path gave, where moving
// one piece no longer helps: two neighbouring stretches of the path change
// places (where is drawn from a fixed sequence, so the result never
// varies), the pieces next to the change are moved again, and the result
// is kept where it is no longer. Improves `order` in place and returns
// its cost.
std::uint64_t kick_path(const StopCosts& cost, std::vector<std::size_t>& order, int kicks);

// How many kicks a path of `stops` stops is worth: none for a short one,
// which seldom gains by them, and for a long one three a stop, up to a
// bound on the work.
int kicks_for(std::size_t stops);

}  // namespace console::tty
