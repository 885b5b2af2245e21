#include "bench/output/tour_floor.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace output_bench {
namespace {

// An assignment (each place leads to exactly one place, each place is led
// to from exactly one) with the Hungarian method's duals: every cost less
// u[i] + v[j] is not negative, and 0 on the assigned arcs, so it is the
// cheapest. 1-based as the method is written: row_of[j] leads to j, and
// row_of[0] is the method's own.
struct Assignment {
  std::vector<long long> u, v;
  std::vector<std::size_t> row_of;
};

// Assigns `row`, whose column is the one column left free, by the method's
// shortest augmenting path; the duals stay feasible.
void assign_row(const Costs& cost, std::size_t n, Assignment& a, std::size_t row) {
  std::vector<std::size_t> way(n + 1, 0);
  std::vector<long long> least(n + 1, std::numeric_limits<long long>::max());
  std::vector<bool> used(n + 1, false);
  a.row_of[0] = row;
  std::size_t j0 = 0;
  do {
    used[j0] = true;
    const std::size_t i0 = a.row_of[j0];
    std::size_t j1 = 0;
    long long delta = std::numeric_limits<long long>::max();
    for (std::size_t j = 1; j <= n; ++j) {
      if (used[j]) continue;
      const long long reduced = static_cast<long long>(cost[(i0 - 1) * n + (j - 1)]) - a.u[i0] - a.v[j];
      if (reduced < least[j]) {
        least[j] = reduced;
        way[j] = j0;
      }
      if (least[j] < delta) {
        delta = least[j];
        j1 = j;
      }
    }
    for (std::size_t j = 0; j <= n; ++j) {
      if (used[j]) {
        a.u[a.row_of[j]] += delta;
        a.v[j] -= delta;
      } else {
        least[j] -= delta;
      }
    }
    j0 = j1;
  } while (a.row_of[j0] != 0);
  do {
    const std::size_t j1 = way[j0];
    a.row_of[j0] = a.row_of[j1];
    j0 = j1;
  } while (j0 != 0);
}

Assignment cheapest_assignment(const Costs& cost, std::size_t n) {
  Assignment a{std::vector<long long>(n + 1, 0), std::vector<long long>(n + 1, 0), std::vector<std::size_t>(n + 1, 0)};
  for (std::size_t row = 1; row <= n; ++row) assign_row(cost, n, a, row);
  return a;
}

// next[i]: where i leads, 0-based.
std::vector<std::size_t> successors(const Assignment& a, std::size_t n) {
  std::vector<std::size_t> next(n);
  for (std::size_t j = 1; j <= n; ++j) next[a.row_of[j] - 1] = j - 1;
  return next;
}

// cycle[i] numbers the cycle of `next` that holds i; `count` of them.
std::vector<std::size_t> cycles_of(const std::vector<std::size_t>& next, std::size_t& count) {
  const std::size_t n = next.size();
  std::vector<std::size_t> cycle(n, n);
  count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (cycle[i] != n) continue;
    for (std::size_t k = i; cycle[k] == n; k = next[k]) cycle[k] = count;
    ++count;
  }
  return cycle;
}

// A floor under every tour (one cycle through all places): the cheapest
// assignment's sum, and when that falls into several cycles, what joining
// them costs at least. Any tour costs the assignment's sum plus its own
// arcs' reduced costs, and enters (and leaves) each of the assignment's
// cycles at least once by an arc from (to) another.
std::size_t tour_floor(const Costs& cost, std::size_t n, const Assignment& a) {
  const std::vector<std::size_t> next = successors(a, n);
  std::size_t total = 0;
  for (std::size_t i = 0; i < n; ++i) total += cost[i * n + next[i]];
  std::size_t cycles = 0;
  const std::vector<std::size_t> cycle = cycles_of(next, cycles);
  if (cycles < 2) return total;
  constexpr long long NONE = std::numeric_limits<long long>::max();
  std::vector<long long> cheapest_in(cycles, NONE), cheapest_out(cycles, NONE);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      if (cycle[i] == cycle[j]) continue;
      const long long reduced = static_cast<long long>(cost[i * n + j]) - a.u[i + 1] - a.v[j + 1];
      cheapest_out[cycle[i]] = std::min(cheapest_out[cycle[i]], reduced);
      cheapest_in[cycle[j]] = std::min(cheapest_in[cycle[j]], reduced);
    }
  }
  long long in = 0;
  long long out = 0;
  for (std::size_t c = 0; c < cycles; ++c) {
    in += cheapest_in[c];
    out += cheapest_out[c];
  }
  return total + static_cast<std::size_t>(std::max(in, out));
}

}  // namespace

std::size_t assignment_floor(const Costs& cost, std::size_t n) {
  return tour_floor(cost, n, cheapest_assignment(cost, n));
}

// How many assignments one tour's floor may solve; when they run out,
// what is left open still bounds every tour from below.
constexpr std::size_t SUBPROBLEMS = 4000;

// A subproblem forbids some arcs (they cost UNREACHABLE) and
// keeps others (all else from and to their ends forbidden); its cheapest
// assignment, if one cycle, is a tour. Otherwise no tour keeps all the
// arcs of its shortest cycle, so it splits in as many branches: the k-th
// forbids the cycle's k-th arc and keeps the ones before it. Each branch
// starts from its parent's assignment with one arc taken out and its row
// assigned again.
std::size_t shortest_tour_floor(const Costs& cost, std::size_t n, std::size_t known) {
  struct Node {
    std::size_t floor;
    std::vector<std::pair<std::size_t, std::size_t>> forbidden, kept;
    Assignment assignment;
  };
  auto later = [](const Node& a, const Node& b) { return a.floor > b.floor; };
  auto costs_of = [&](const Node& node) {
    Costs c = cost;
    for (auto [from, to] : node.kept) {
      for (std::size_t k = 0; k < n; ++k) {
        if (k != to) c[from * n + k] = UNREACHABLE;
        if (k != from) c[k * n + to] = UNREACHABLE;
      }
    }
    for (auto [from, to] : node.forbidden) c[from * n + to] = UNREACHABLE;
    return c;
  };
  std::size_t best = known;
  std::vector<Node> open;
  Node root{0, {}, {}, cheapest_assignment(cost, n)};
  root.floor = tour_floor(cost, n, root.assignment);
  if (root.floor >= best) return best;
  open.push_back(std::move(root));
  for (std::size_t solved = 1; !open.empty() && solved < SUBPROBLEMS;) {
    std::pop_heap(open.begin(), open.end(), later);
    Node node = std::move(open.back());
    open.pop_back();
    if (node.floor >= best) {
      open.clear();
      break;
    }
    const std::vector<std::size_t> next = successors(node.assignment, n);
    std::size_t cycles = 0;
    const std::vector<std::size_t> cycle = cycles_of(next, cycles);
    if (cycles == 1) {
      best = node.floor;  // a tour, and the cheapest of what is open
      open.clear();
      break;
    }
    std::vector<std::size_t> length(cycles, 0);
    for (std::size_t c : cycle) ++length[c];
    const auto shortest = static_cast<std::size_t>(std::min_element(length.begin(), length.end()) - length.begin());
    Node child_base{0, node.forbidden, node.kept, {}};
    for (std::size_t i = 0; i < n; ++i) {
      if (cycle[i] != shortest) continue;
      if (std::find(node.kept.begin(), node.kept.end(), std::pair{i, next[i]}) != node.kept.end()) continue;
      Node child{0, child_base.forbidden, child_base.kept, node.assignment};
      child.forbidden.emplace_back(i, next[i]);
      const Costs child_cost = costs_of(child);
      child.assignment.row_of[next[i] + 1] = 0;
      assign_row(child_cost, n, child.assignment, i + 1);
      ++solved;
      child.floor = tour_floor(child_cost, n, child.assignment);
      if (child.floor < best) {
        std::size_t child_cycles = 0;
        cycles_of(successors(child.assignment, n), child_cycles);
        if (child_cycles == 1) {
          best = child.floor;
        } else {
          open.push_back(std::move(child));
          std::push_heap(open.begin(), open.end(), later);
        }
      }
      child_base.kept.emplace_back(i, next[i]);
    }
  }
  std::size_t floor = best;
  for (const Node& node : open) floor = std::min(floor, node.floor);
  return floor;
}

}  // namespace output_bench
