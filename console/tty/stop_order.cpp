#include "console/tty/stop_order.h"

#include <algorithm>

namespace console::tty {
namespace {

constexpr std::size_t LONGEST_PIECE = 8;
// Each pass tries every piece at every place; a frame's stops settle in a
// few passes, and this many bounds the work on any input.
constexpr int MOST_PASSES = 40;
// The longest stretches a kick changes round.
constexpr std::size_t KICK_SPAN = 30;
// Paths of fewer stops than this are not kicked; longer ones this many
// times a stop, up to MOST_KICKS: the kicks then take about 1.5 ms of the
// 10 ms a whole screen of changes takes in an optimised build, and an
// unoptimised, sanitised build still keeps up on a slow link (it reads
// the costs through plain pointers to that end, see Arcs).
constexpr std::size_t KICKS_FROM = 12;
constexpr std::size_t KICKS_PER_STOP = 3;
constexpr std::size_t MOST_KICKS = 150;

}  // namespace

std::uint64_t path_cost(const StopCosts& cost, const std::vector<std::size_t>& order) {
  const std::size_t n = order.size();
  const std::size_t width = n + 1;
  std::size_t at = n;
  std::uint64_t total = 0;
  for (std::size_t stop : order) {
    total += cost[at * width + stop];
    at = stop;
  }
  return total + cost[at * width + n];
}

namespace {

// Where the piece path[i..i+len) of `path` (the start, the stops, the end)
// saves most put back, before path[j] outside the piece itself, and what
// that saves (j 0: nowhere saves more than `least`). Moving it from between
// a and b to between p and q saves
//   c(a, first) + c(last, b) - c(a, b)      where it was taken out
//   - (c(p, first) + c(last, q) - c(p, q))  where it is put in.
struct Place {
  std::size_t j = 0;
  std::int64_t saved = 0;
};

// The costs as a grid of `width` places a row, read through plain
// pointers: the loops below run for every piece at every place, and an
// unoptimised build would pay for a call at every arc otherwise.
struct Arcs {
  const std::uint32_t* cost;
  std::size_t width;
  std::int64_t operator()(std::size_t from, std::size_t to) const {
    return static_cast<std::int64_t>(cost[from * width + to]);
  }
};

Place best_place(Arcs c, const std::vector<std::size_t>& path_of_places, std::size_t i, std::size_t len,
                 std::int64_t least) {
  const std::size_t* path = path_of_places.data();
  const std::size_t n = path_of_places.size() - 2;
  const std::size_t first = path[i];
  const std::size_t last = path[i + len - 1];
  const std::int64_t taken_out = c(path[i - 1], first) + c(last, path[i + len]) - c(path[i - 1], path[i + len]);
  const std::uint32_t* to_first = c.cost + first;  // to_first[p * width]: the arc from p to the piece
  const std::uint32_t* from_last = c.cost + last * c.width;
  Place best{0, least};
  for (std::size_t j = 1; j <= n + 1; ++j) {
    if (j >= i && j <= i + len) continue;
    const std::size_t p = path[j - 1];
    const std::size_t q = path[j];
    const std::int64_t put_in = static_cast<std::int64_t>(to_first[p * c.width]) +
                                static_cast<std::int64_t>(from_last[q]) -
                                static_cast<std::int64_t>(c.cost[p * c.width + q]);
    if (taken_out - put_in > best.saved) best = {j, taken_out - put_in};
  }
  return best;
}

void move_piece(std::vector<std::size_t>& path, std::size_t i, std::size_t len, std::size_t j) {
  auto at = [&](std::size_t k) { return path.begin() + static_cast<std::ptrdiff_t>(k); };
  if (j < i) {
    std::rotate(at(j), at(i), at(i + len));
  } else {
    std::rotate(at(i), at(i + len), at(j));
  }
}

// Moves pieces of `path` to wherever that saves most, until no move saves
// anything.
void settle(const StopCosts& cost, std::vector<std::size_t>& path) {
  const std::size_t n = path.size() - 2;
  const Arcs c{cost.data(), n + 1};
  for (int pass = 0; pass < MOST_PASSES; ++pass) {
    bool moved = false;
    for (std::size_t len = 1; len <= LONGEST_PIECE && len < n; ++len) {
      for (std::size_t i = 1; i + len <= n + 1; ++i) {
        const Place place = best_place(c, path, i, len, 0);
        if (place.j == 0) continue;
        move_piece(path, i, len, place.j);
        moved = true;
      }
    }
    if (!moved) break;
  }
}

// As settle, but only for the pieces that begin or end at a stop in
// `dirty`, and then at the stops next to where a piece was taken out or
// put in: what a small change to a settled path needs.
void repair(const StopCosts& cost, std::vector<std::size_t>& path, std::vector<std::size_t> dirty) {
  const std::size_t n = path.size() - 2;
  const Arcs c{cost.data(), n + 1};
  std::vector<std::size_t> at(n + 1);
  auto place = [&] {
    for (std::size_t i = 1; i <= n; ++i) at[path[i]] = i;
  };
  place();
  std::vector<bool> queued(n + 1, false);
  for (std::size_t stop : dirty) queued[stop] = true;
  for (std::size_t round = 0; !dirty.empty() && round < 8 * n; ++round) {
    const std::size_t stop = dirty.back();
    dirty.pop_back();
    queued[stop] = false;
    if (stop == n) continue;
    const std::size_t k = at[stop];
    Place best;
    std::size_t best_i = 0, best_len = 0;
    for (std::size_t len = 1; len <= LONGEST_PIECE && len < n; ++len) {
      for (std::size_t i : {k, k + 1 >= len ? k + 1 - len : 0}) {
        if (i < 1 || i + len > n + 1) continue;
        const std::int64_t taken_out =
            c(path[i - 1], path[i]) + c(path[i + len - 1], path[i + len]) - c(path[i - 1], path[i + len]);
        if (taken_out <= best.saved) continue;
        if (const Place tried = best_place(c, path, i, len, best.saved); tried.j != 0) {
          best = tried;
          best_i = i;
          best_len = len;
        }
      }
    }
    if (best.j == 0) continue;
    const std::size_t i = best_i, len = best_len, j = best.j;
    for (std::size_t touched : {path[i - 1], path[i], path[i + len - 1], path[i + len], path[j - 1], path[j]}) {
      if (!queued[touched]) {
        queued[touched] = true;
        dirty.push_back(touched);
      }
    }
    move_piece(path, i, len, j);
    place();
  }
}

std::uint64_t cost_of(const StopCosts& cost, const std::vector<std::size_t>& path) {
  const std::size_t width = path.size() - 1;
  std::uint64_t total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += cost[path[i - 1] * width + path[i]];
  return total;
}

// The path as places: the start, the stops, the end (all n as a place
// number, the start read as `from` and the end as `to`).
std::vector<std::size_t> path_of(const std::vector<std::size_t>& order) {
  std::vector<std::size_t> path;
  path.reserve(order.size() + 2);
  path.push_back(order.size());
  path.insert(path.end(), order.begin(), order.end());
  path.push_back(order.size());
  return path;
}

}  // namespace

std::uint64_t shorten_path(const StopCosts& cost, std::vector<std::size_t>& order) {
  std::vector<std::size_t> path = path_of(order);
  settle(cost, path);
  std::copy(path.begin() + 1, path.end() - 1, order.begin());
  return path_cost(cost, order);
}

int kicks_for(std::size_t stops) {
  return stops < KICKS_FROM ? 0 : static_cast<int>(std::min(MOST_KICKS, KICKS_PER_STOP * stops));
}

std::uint64_t kick_path(const StopCosts& cost, std::vector<std::size_t>& order, int kicks) {
  const std::size_t n = order.size();
  std::vector<std::size_t> path = path_of(order);
  std::uint64_t best = cost_of(cost, path);
  std::uint32_t seed = 0x2545F491u;
  auto draw = [&](std::size_t below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::size_t>(seed >> 8) % below;
  };
  for (int kick = 0; kick < kicks && n >= 3; ++kick) {
    // path[a..b) and path[b..e) change places, 1 <= a < b < e <= n + 1.
    const std::size_t a = 1 + draw(n - 1);
    const std::size_t b = a + 1 + draw(std::min(n - a, KICK_SPAN));
    const std::size_t e = b + 1 + draw(std::min(n + 1 - b, KICK_SPAN));
    if (e > n + 1) continue;
    std::vector<std::size_t> tried = path;
    std::rotate(tried.begin() + static_cast<std::ptrdiff_t>(a), tried.begin() + static_cast<std::ptrdiff_t>(b),
                tried.begin() + static_cast<std::ptrdiff_t>(e));
    const std::size_t moved_end = a + e - b;  // where the stretch from b ended up ending
    repair(cost, tried, {tried[a - 1], tried[a], tried[moved_end - 1], tried[moved_end], tried[e - 1], tried[e]});
    const std::uint64_t length = cost_of(cost, tried);
    if (length <= best) {
      best = length;
      path = std::move(tried);
    }
  }
  std::copy(path.begin() + 1, path.end() - 1, order.begin());
  return path_cost(cost, order);
}

}  // namespace console::tty
