#include "bench/output/tour_floor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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

// The least spanning arborescence of the n places rooted at `root`: each
// other place's parent (the place it is entered from), by Chu, Liu and
// Edmonds. Each place takes its cheapest entering arc; the cycles those
// make are shrunk to one place each, arcs into a cycle costing what they
// save over the cycle's own, until no cycle is left; then each level's
// choice, from the top down, breaks its cycles where the level above
// enters them.
std::vector<std::size_t> least_arborescence(const std::vector<double>& weight, std::size_t n, std::size_t root) {
  struct Level {
    std::size_t count;
    std::vector<double> weight;
    std::vector<std::size_t> arc;  // for each arc, the one it stands for a level down (from * count + to there)
    std::vector<std::size_t> parent;
    std::vector<std::size_t> id;  // each place's place a level up
    std::size_t root;
  };
  constexpr double NONE = std::numeric_limits<double>::infinity();
  std::vector<Level> levels;
  levels.push_back({n, weight, {}, {}, {}, root});
  for (;;) {
    Level& level = levels.back();
    const std::size_t count = level.count;
    std::vector<double> in(count, NONE);
    level.parent.assign(count, count);
    for (std::size_t u = 0; u < count; ++u) {
      for (std::size_t v = 0; v < count; ++v) {
        if (u != v && v != level.root && level.weight[u * count + v] < in[v]) {
          in[v] = level.weight[u * count + v];
          level.parent[v] = u;
        }
      }
    }
    std::vector<std::size_t> id(count, count), seen(count, count);
    std::size_t shrunk = 0;
    for (std::size_t v = 0; v < count; ++v) {
      std::size_t at = v;
      while (at != level.root && at != count && seen[at] != v && id[at] == count) {
        seen[at] = v;
        at = level.parent[at];
      }
      if (at != level.root && at != count && id[at] == count && seen[at] == v) {
        for (std::size_t x = level.parent[at]; x != at; x = level.parent[x]) id[x] = shrunk;
        id[at] = shrunk++;
      }
    }
    if (shrunk == 0) break;
    for (std::size_t v = 0; v < count; ++v) {
      if (id[v] == count) id[v] = shrunk++;
    }
    Level up{
        shrunk,        std::vector<double>(shrunk * shrunk, NONE), std::vector<std::size_t>(shrunk * shrunk, 0), {}, {},
        id[level.root]};
    for (std::size_t u = 0; u < count; ++u) {
      for (std::size_t v = 0; v < count; ++v) {
        if (id[u] == id[v] || v == level.root || in[v] == NONE) continue;
        const double saved = level.weight[u * count + v] - in[v];
        const std::size_t at = id[u] * shrunk + id[v];
        if (saved < up.weight[at]) {
          up.weight[at] = saved;
          up.arc[at] = u * count + v;
        }
      }
    }
    level.id = std::move(id);
    levels.push_back(std::move(up));
  }
  // Down from the top: a place a level up entered by an arc enters, a
  // level down, the place that arc stands for.
  for (std::size_t l = levels.size() - 1; l > 0; --l) {
    const Level& up = levels[l];
    Level& down = levels[l - 1];
    for (std::size_t v = 0; v < up.count; ++v) {
      if (v == up.root || up.parent[v] == up.count) continue;
      const std::size_t arc = up.arc[up.parent[v] * up.count + v];
      down.parent[arc % down.count] = arc / down.count;
    }
  }
  return levels.front().parent;
}

}  // namespace

std::size_t assignment_floor(const Costs& cost, std::size_t n) {
  return tour_floor(cost, n, cheapest_assignment(cost, n));
}

// How many assignments one tour's floor may solve; when they run out,
// what is left open still bounds every tour from below.
constexpr std::size_t SUBPROBLEMS = 4000;

namespace {

constexpr int COLUMNS = POINT_COLUMNS;
constexpr auto WIDTH = static_cast<std::size_t>(POINT_COLUMNS);
constexpr std::size_t NOT_A_POINT = std::numeric_limits<std::size_t>::max();
constexpr std::size_t NONE = std::size_t{1} << 40;  // no way: above every tour

// The columns a point may still take in a subproblem.
struct Span {
  int lo = 1;
  int hi = COLUMNS;
  bool operator==(const Span&) const = default;
};
using Spans = std::vector<Span>;

// Prices on the columns of the points, in 1/PRICE_SCALE of a byte: a tour
// that comes to point k at column p pays prices[k][p - 1] more coming in
// and as much less going out. Any prices leave each tour's cost as it is;
// but a floor that takes the way in and the way out of a point each at
// its cheapest, apart, then pays for coming in at one column and leaving
// as if come in at another.
using Prices = std::vector<std::vector<long long>>;
constexpr long long PRICE_SCALE = 16;
constexpr int PRICE_ROUNDS = 150;

// The columns an arc into or out of a point was cheapest at: the column
// come to, and for the way out, the column the point was come to at.
struct ArcColumns {
  int come_at = 0;
  int left_as = 0;
};

// The arcs of a tour problem with points, for any spans of their columns,
// in units of 1/scale() of a byte and raised by offset() for each tour
// (the prices are made no less than 0 coming in and going out).
class PointArcs {
 public:
  PointArcs(const Costs& cost, std::size_t n, const Points& points, const Prices& prices = {})
      : n_(n),
        points_(points),
        point_of_(n, NOT_A_POINT),
        scale_(prices.empty() ? 1 : PRICE_SCALE),
        price_(points.place.size(), std::vector<long long>(WIDTH, 0)),
        high_(points.place.size(), 0),
        cost_(cost),
        base_(cost) {
    for (std::size_t k = 0; k < points.place.size(); ++k) {
      point_of_[points.place[k]] = k;
      if (prices.empty()) continue;
      const long long low = *std::min_element(prices[k].begin(), prices[k].end());
      for (std::size_t c = 0; c < WIDTH; ++c) price_[k][c] = prices[k][c] - low;
      high_[k] = *std::max_element(price_[k].begin(), price_[k].end());
      offset_ += static_cast<std::size_t>(high_[k]);
    }
    for (std::size_t& arc : base_) arc = arc >= UNREACHABLE ? UNREACHABLE : arc * static_cast<std::size_t>(scale_);
    const Spans whole(points.place.size());
    const Exits exits = exits_of(whole);
    for (std::size_t place : points.place) reprice(base_, place, whole, exits);
  }

  std::size_t points() const { return points_.place.size(); }
  std::size_t point_of(std::size_t place) const { return point_of_[place]; }
  std::size_t place_of(std::size_t point) const { return points_.place[point]; }
  const Costs& base() const { return base_; }
  std::size_t scale() const { return static_cast<std::size_t>(scale_); }
  std::size_t offset() const { return offset_; }

  // By point and the column it is left from, the least that leaving from
  // there costs beyond the move, come to anywhere in its span at or left
  // of it, and that column.
  struct Exit {
    std::array<long long, COLUMNS> cost;
    std::array<int, COLUMNS> come_at;
  };
  using Exits = std::vector<Exit>;
  Exits exits_of(const Spans& spans) const {
    Exits exits(points());
    for (std::size_t k = 0; k < points(); ++k) exits[k] = exit_of(k, spans[k]);
    return exits;
  }

  // The least cost of the arc, its points anywhere in their spans (the
  // exits those spans give), and where `columns` the columns it takes.
  std::size_t arc(std::size_t from, std::size_t to, Span from_span, Span to_span, const Exit* exit,
                  ArcColumns* columns = nullptr) const {
    if (from == to && from != n_ - 1) return UNREACHABLE;
    const std::size_t k = point_of_[from];
    const std::size_t l = point_of_[to];
    if (k == NOT_A_POINT && l == NOT_A_POINT) return base_[from * n_ + to];
    long long least = NEVER_COST;
    auto take = [&](long long cost, int come_at, int left_as) {
      if (cost >= least) return;
      least = cost;
      if (columns != nullptr) *columns = {come_at, left_as};
    };
    if (k == NOT_A_POINT) {
      const unsigned char* into = &points_.into[l][from * WIDTH];
      for (int p = to_span.lo; p <= to_span.hi; ++p) take(scale_ * into[p - 1] + price(l, p), p, 0);
      return bounded(least);
    }
    for (int q = from_span.lo; q <= COLUMNS; ++q) {
      const long long leave = exit->cost[static_cast<std::size_t>(q - 1)];
      const int left_as = exit->come_at[static_cast<std::size_t>(q - 1)];
      if (l == NOT_A_POINT) {
        take(leave + scale_ * points_.out_of[k][to * WIDTH + static_cast<std::size_t>(q - 1)], 0, left_as);
        continue;
      }
      const unsigned char* row = &points_.between[k * points() + l][static_cast<std::size_t>(q - 1) * WIDTH];
      for (int p = to_span.lo; p <= to_span.hi; ++p) take(leave + scale_ * row[p - 1] + price(l, p), p, left_as);
    }
    return bounded(least);
  }
  std::size_t arc(std::size_t from, std::size_t to, const Spans& spans, const Exits& exits,
                  ArcColumns* columns = nullptr) const {
    const std::size_t k = point_of_[from];
    return arc(from, to, span_of(from, spans), span_of(to, spans), k == NOT_A_POINT ? nullptr : &exits[k], columns);
  }

  // The arcs from and to `place` as its span in `spans` allows.
  void reprice(Costs& cost, std::size_t place, const Spans& spans, const Exits& exits) const {
    for (std::size_t other = 0; other < n_; ++other) {
      cost[place * n_ + other] = arc(place, other, spans, exits);
      cost[other * n_ + place] = arc(other, place, spans, exits);
    }
  }

  // The cost of the tour from the last place through `order` and back,
  // each point at its best column in its span.
  std::size_t tour(const std::vector<std::size_t>& order, const Spans& spans) const {
    std::array<std::size_t, COLUMNS> left{};  // by the column a point is left from
    std::array<std::size_t, COLUMNS> entered{};
    std::size_t at = n_ - 1;
    std::size_t total = 0;  // when `at` is not a point
    auto step = [&](std::size_t to) {
      const std::size_t k = point_of_[at];
      const std::size_t l = point_of_[to];
      if (l == NOT_A_POINT) {
        if (k == NOT_A_POINT) {
          total += cost_[at * n_ + to];
        } else {
          total = NONE;
          for (std::size_t c = 0; c < WIDTH; ++c) total = std::min(total, left[c] + points_.out_of[k][to * WIDTH + c]);
        }
        at = to;
        return;
      }
      const Span span = spans[l];
      entered.fill(NONE);
      for (int p = span.lo; p <= span.hi; ++p) {
        std::size_t& in = entered[static_cast<std::size_t>(p - 1)];
        if (k == NOT_A_POINT) {
          in = total + points_.into[l][at * COLUMNS + static_cast<std::size_t>(p - 1)];
          continue;
        }
        const unsigned char* column = &points_.between[k * points() + l][static_cast<std::size_t>(p - 1)];
        for (std::size_t c = 0; c < WIDTH; ++c) in = std::min(in, left[c] + column[c * WIDTH]);
      }
      for (int q = 1; q <= COLUMNS; ++q) {
        std::size_t best = NONE;
        for (int p = span.lo; p <= std::min(q, span.hi); ++p) {
          best = std::min(best, entered[static_cast<std::size_t>(p - 1)] + past(l, p, q));
        }
        left[static_cast<std::size_t>(q - 1)] = best;
      }
      at = to;
    };
    for (std::size_t place : order) step(place);
    step(n_ - 1);
    return total >= NONE ? NONE : total * static_cast<std::size_t>(scale_) + offset_;
  }

  // Where a tour enters point `place` from `from` at one column and leaves
  // it for `to` as if come in at another: what taking one column for both
  // costs more, and a column to split its span after so that each side
  // keeps one of the two. 0 when they agree.
  std::size_t disagreement(std::size_t from, std::size_t place, std::size_t to, const Spans& spans, const Exits& exits,
                           int& split) const {
    const Span span = span_of(place, spans);
    const std::size_t k = point_of_[place];
    const Exit* from_exit = point_of_[from] == NOT_A_POINT ? nullptr : &exits[point_of_[from]];
    std::array<std::size_t, COLUMNS> in{}, out{};
    std::size_t least_in = NONE, least_out = NONE, least_both = NONE;
    for (int p = span.lo; p <= span.hi; ++p) {
      const auto c = static_cast<std::size_t>(p - 1);
      const Exit exit = exit_of(k, Span{p, p});
      in[c] = arc(from, place, span_of(from, spans), Span{p, p}, from_exit);
      out[c] = arc(place, to, Span{p, p}, span_of(to, spans), &exit);
      least_in = std::min(least_in, in[c]);
      least_out = std::min(least_out, out[c]);
      least_both = std::min(least_both, in[c] + out[c]);
    }
    if (least_both == least_in + least_out) return 0;
    // The nearest pair of a best entry and a best exit; the split between.
    int best_gap = COLUMNS;
    for (int p = span.lo; p <= span.hi; ++p) {
      if (in[static_cast<std::size_t>(p - 1)] != least_in) continue;
      for (int q = span.lo; q <= span.hi; ++q) {
        if (out[static_cast<std::size_t>(q - 1)] != least_out || std::abs(p - q) >= best_gap) continue;
        best_gap = std::abs(p - q);
        split = std::min(p, q) + (best_gap - 1) / 2;
      }
    }
    return least_both - least_in - least_out;
  }

 private:
  static constexpr long long NEVER_COST = static_cast<long long>(NONE);
  static std::size_t bounded(long long cost) {
    return static_cast<std::size_t>(std::min<long long>(cost, static_cast<long long>(UNREACHABLE)));
  }
  Span span_of(std::size_t place, const Spans& spans) const {
    const std::size_t k = point_of_[place];
    return k == NOT_A_POINT ? Span{} : spans[k];
  }
  long long price(std::size_t k, int column) const { return price_[k][static_cast<std::size_t>(column - 1)]; }
  // What leaving point k from q costs beyond the moves, come to at p: the
  // columns written past the free ones, or what staying costs.
  std::size_t past(std::size_t k, int p, int q) const {
    if (q == p) return points_.stay[k][static_cast<std::size_t>(p - 1)];
    const auto columns = static_cast<std::size_t>(q - p);
    std::size_t free = points_.free_right[k][static_cast<std::size_t>(p - 1)];
    if (!points_.to_blank_before.empty()) {
      const auto& before = points_.to_blank_before[k];
      free = std::min(free, before[static_cast<std::size_t>(q - 1)] - before[static_cast<std::size_t>(p - 1)]);
    }
    std::size_t more = columns > free ? columns - free : 0;
    if (!points_.right_more.empty() && !points_.right_more[k].empty()) {
      more = std::max<std::size_t>(
          more, points_.right_more[k][static_cast<std::size_t>(p - 1) * WIDTH + static_cast<std::size_t>(q - 1)]);
    }
    return more;
  }
  Exit exit_of(std::size_t k, Span span) const {
    Exit exit{};
    for (int q = 1; q <= COLUMNS; ++q) {
      long long least = NEVER_COST;
      int come_at = 0;
      for (int p = span.lo; p <= std::min(q, span.hi); ++p) {
        const long long cost = scale_ * static_cast<long long>(past(k, p, q)) - price(k, p) + high_[k];
        if (cost < least) {
          least = cost;
          come_at = p;
        }
      }
      exit.cost[static_cast<std::size_t>(q - 1)] = least;
      exit.come_at[static_cast<std::size_t>(q - 1)] = come_at;
    }
    return exit;
  }

  std::size_t n_;
  const Points& points_;
  std::vector<std::size_t> point_of_;
  long long scale_;
  Prices price_;
  std::vector<long long> high_;
  std::size_t offset_ = 0;
  Costs cost_;  // in bytes
  Costs base_;
};

// The order of the tour `next` describes, from the last place.
std::vector<std::size_t> order_of(const std::vector<std::size_t>& next) {
  std::vector<std::size_t> order;
  for (std::size_t at = next[next.size() - 1]; at != next.size() - 1; at = next[at]) order.push_back(at);
  return order;
}

// A subproblem forbids some arcs (they cost UNREACHABLE) and keeps others
// (all else from and to their ends forbidden), and narrows the columns of
// points; its cheapest assignment, if one cycle with its points agreeing,
// is a tour. Otherwise:
// - if several cycles, no tour keeps all the arcs of the shortest, so it
//   splits in as many branches: the k-th forbids the cycle's k-th arc and
//   keeps the ones before it;
// - if one cycle, a point it enters and leaves at columns that disagree
//   has its span split in two.
// Each branch starts from its parent's assignment with the arcs whose cost
// changed taken out and their rows assigned again.
std::size_t branch_and_bound(const PointArcs& arcs, std::size_t n, std::size_t known) {
  struct Node {
    std::size_t floor;
    std::vector<std::pair<std::size_t, std::size_t>> forbidden, kept;
    Spans spans;
    Assignment assignment;
  };
  auto later = [](const Node& a, const Node& b) { return a.floor > b.floor; };
  const Spans whole(arcs.points());
  auto costs_of = [&](const Node& node) {
    Costs c = arcs.base();
    const PointArcs::Exits exits = arcs.exits_of(node.spans);
    for (std::size_t k = 0; k < node.spans.size(); ++k) {
      if (!(node.spans[k] == whole[k])) arcs.reprice(c, arcs.place_of(k), node.spans, exits);
    }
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
  std::size_t stuck = known;
  std::vector<Node> open;
  // A tour's floor is its cost when its points agree; else it stays open.
  auto settle = [&](Node&& node, const std::vector<std::size_t>& next) {
    if (node.floor >= best) return;
    std::size_t cycles = 0;
    cycles_of(next, cycles);
    if (cycles == 1) {
      best = std::min(best, arcs.points() == 0 ? node.floor : arcs.tour(order_of(next), node.spans));
      if (node.floor >= best) return;
    }
    open.push_back(std::move(node));
    std::push_heap(open.begin(), open.end(), later);
  };
  Node root{0, {}, {}, whole, cheapest_assignment(arcs.base(), n)};
  root.floor = tour_floor(arcs.base(), n, root.assignment);
  const std::vector<std::size_t> root_next = successors(root.assignment, n);
  settle(std::move(root), root_next);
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
      // A tour whose points disagree: split the span of the one that costs most.
      std::vector<std::size_t> previous(n);
      for (std::size_t i = 0; i < n; ++i) previous[next[i]] = i;
      std::size_t worst = 0;
      std::size_t place = n;
      int split = 0;
      const PointArcs::Exits exits = arcs.exits_of(node.spans);
      for (std::size_t k = 0; k < arcs.points(); ++k) {
        const std::size_t at = arcs.place_of(k);
        int at_split = 0;
        const std::size_t cost = arcs.disagreement(previous[at], at, next[at], node.spans, exits, at_split);
        if (cost > worst) {
          worst = cost;
          place = at;
          split = at_split;
        }
      }
      if (place == n) {
        // Each point agrees with its neighbours' spans, not with their
        // columns: halve the widest span.
        for (std::size_t k = 0; k < arcs.points(); ++k) {
          const std::size_t at = arcs.place_of(k);
          const Span span = node.spans[k];
          if (span.hi > span.lo && (place == n || static_cast<std::size_t>(span.hi - span.lo) > worst)) {
            worst = static_cast<std::size_t>(span.hi - span.lo);
            place = at;
            split = (span.lo + span.hi) / 2;
          }
        }
      }
      if (place == n) {  // nothing to split: it counts as its floor says
        stuck = std::min(stuck, node.floor);
        continue;
      }
      const std::size_t k = arcs.point_of(place);
      const Span span = node.spans[k];
      for (const Span part : {Span{span.lo, split}, Span{split + 1, span.hi}}) {
        Node child{0, node.forbidden, node.kept, node.spans, node.assignment};
        child.spans[k] = part;
        const Costs child_cost = costs_of(child);
        child.assignment.row_of[place + 1] = 0;
        child.assignment.row_of[next[place] + 1] = 0;
        assign_row(child_cost, n, child.assignment, previous[place] + 1);
        assign_row(child_cost, n, child.assignment, place + 1);
        solved += 2;
        child.floor = tour_floor(child_cost, n, child.assignment);
        const std::vector<std::size_t> child_next = successors(child.assignment, n);
        settle(std::move(child), child_next);
      }
      continue;
    }
    std::vector<std::size_t> length(cycles, 0);
    for (std::size_t c : cycle) ++length[c];
    const auto shortest = static_cast<std::size_t>(std::min_element(length.begin(), length.end()) - length.begin());
    std::vector<std::pair<std::size_t, std::size_t>> kept = node.kept;
    for (std::size_t i = 0; i < n; ++i) {
      if (cycle[i] != shortest) continue;
      if (std::find(node.kept.begin(), node.kept.end(), std::pair{i, next[i]}) != node.kept.end()) continue;
      Node child{0, node.forbidden, kept, node.spans, node.assignment};
      child.forbidden.emplace_back(i, next[i]);
      const Costs child_cost = costs_of(child);
      child.assignment.row_of[next[i] + 1] = 0;
      assign_row(child_cost, n, child.assignment, i + 1);
      ++solved;
      child.floor = tour_floor(child_cost, n, child.assignment);
      const std::vector<std::size_t> child_next = successors(child.assignment, n);
      settle(std::move(child), child_next);
      kept.emplace_back(i, next[i]);
    }
  }
  std::size_t floor = std::min(best, stuck);
  for (const Node& node : open) floor = std::min(floor, node.floor);
  return floor;
}

}  // namespace

std::size_t shortest_tour_floor(const Costs& cost, std::size_t n, std::size_t known) {
  return branch_and_bound(PointArcs(cost, n, Points{}), n, known);
}

std::size_t tour_cost(const Costs& cost, std::size_t n, const std::vector<std::size_t>& order, const Points& points) {
  const PointArcs arcs(cost, n, points);
  return arcs.tour(order, Spans(arcs.points()));
}

namespace {

// Prices on the points' columns that raise the floor of the cheapest
// assignment (by subgradient steps: where the assignment comes to a point
// at one column and leaves it as if at another, the first dearer and the
// second cheaper), from none; `known` is a tour's cost.
Prices column_prices(const Costs& cost, std::size_t n, const Points& points, std::size_t known) {
  const std::size_t count = points.place.size();
  Prices prices(count, std::vector<long long>(WIDTH, 0));
  Prices best = prices;
  double best_floor = -1.0;
  double step = 1.0;
  int since_better = 0;
  const Spans whole(count);
  for (int round = 0; round < PRICE_ROUNDS; ++round) {
    const PointArcs arcs(cost, n, points, prices);
    const Assignment a = cheapest_assignment(arcs.base(), n);
    const double floor =
        (static_cast<double>(tour_floor(arcs.base(), n, a)) - static_cast<double>(arcs.offset())) / PRICE_SCALE;
    if (floor > best_floor) {
      best_floor = floor;
      best = prices;
      since_better = 0;
    } else if (++since_better >= 10) {
      step /= 2.0;
      since_better = 0;
    }
    if (best_floor >= static_cast<double>(known) || step < 0.01) break;
    const std::vector<std::size_t> next = successors(a, n);
    std::vector<std::size_t> previous(n);
    for (std::size_t i = 0; i < n; ++i) previous[next[i]] = i;
    const PointArcs::Exits exits = arcs.exits_of(whole);
    std::vector<std::array<int, 3>> disagree;  // point, column come to, column left as from
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t at = points.place[k];
      ArcColumns in, out;
      arcs.arc(previous[at], at, whole, exits, &in);
      arcs.arc(at, next[at], whole, exits, &out);
      if (in.come_at != 0 && out.left_as != 0 && in.come_at != out.left_as) {
        disagree.push_back({static_cast<int>(k), in.come_at, out.left_as});
      }
    }
    if (disagree.empty()) break;
    const double move = step * (static_cast<double>(known) - floor) / static_cast<double>(2 * disagree.size());
    const long long change = std::max<long long>(1, std::llround(move * PRICE_SCALE));
    for (const auto [k, come_at, left_as] : disagree) {
      prices[static_cast<std::size_t>(k)][static_cast<std::size_t>(come_at - 1)] += change;
      prices[static_cast<std::size_t>(k)][static_cast<std::size_t>(left_as - 1)] -= change;
    }
  }
  return best;
}

}  // namespace

std::size_t shortest_tour_floor(const Costs& cost, std::size_t n, const std::vector<std::size_t>& known,
                                const Points& points) {
  const std::size_t tour = PointArcs(cost, n, points).tour(known, Spans(points.place.size()));
  if (points.place.empty()) return branch_and_bound(PointArcs(cost, n, points), n, tour);
  const PointArcs arcs(cost, n, points, column_prices(cost, n, points, tour));
  const std::size_t floor = branch_and_bound(arcs, n, arcs.tour(known, Spans(arcs.points())));
  const std::size_t scale = arcs.scale();
  return floor <= arcs.offset() ? 0 : (floor - arcs.offset() + scale - 1) / scale;
}

std::size_t arborescence_floor(const Costs& cost, std::size_t n, std::size_t known) {
  // The prices move in smaller steps once the floor has not risen for
  // PATIENCE rounds; the floor of a frame's tour often settles within a
  // byte of the next whole one only after many.
  constexpr int ROUNDS = 3000;
  constexpr int PATIENCE = 30;
  if (n < 3) return std::min(known, assignment_floor(cost, n));
  const std::size_t root = n - 1;
  std::vector<double> price(n, 0.0);
  std::vector<double> weight(n * n);
  double best = 0.0;
  double step = 2.0;
  int since_better = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    for (std::size_t u = 0; u < n; ++u) {
      for (std::size_t v = 0; v < n; ++v) weight[u * n + v] = static_cast<double>(cost[u * n + v]) + price[u];
    }
    const std::vector<std::size_t> parent = least_arborescence(weight, n, root);
    std::vector<int> leaving(n, 0);
    double total = 0.0;
    for (std::size_t v = 0; v < n; ++v) {
      if (v == root) continue;
      total += weight[parent[v] * n + v];
      ++leaving[parent[v]];
    }
    // And back into the start from where that is cheapest.
    std::size_t last = 0;
    for (std::size_t u = 1; u < root; ++u) {
      if (weight[u * n + root] < weight[last * n + root]) last = u;
    }
    total += weight[last * n + root];
    ++leaving[last];
    for (double p : price) total -= p;
    if (total > best + 1e-9) {
      best = total;
      since_better = 0;
    } else if (++since_better >= PATIENCE) {
      step /= 2.0;
      since_better = 0;
    }
    double norm = 0.0;
    for (int degree : leaving) norm += static_cast<double>((degree - 1) * (degree - 1));
    if (norm == 0.0 || best >= static_cast<double>(known) - 1e-9 || step < 1e-3) break;  // a tour, or proved
    const double move = step * (static_cast<double>(known) - total) / norm;
    for (std::size_t u = 0; u < n; ++u) price[u] += move * (leaving[u] - 1);
  }
  const double floor = std::ceil(best - 1e-6);
  return std::min(known, floor > 0.0 ? static_cast<std::size_t>(floor) : 0);
}

}  // namespace output_bench
