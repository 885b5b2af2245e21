#include "console/tty/stop_order.h"

#include <algorithm>

namespace console::tty {
namespace {

constexpr std::size_t LONGEST_PIECE = 8;
// Each pass tries every piece at every place; a frame's stops settle in a
// few passes, and this many bounds the work on any input.
constexpr int MOST_PASSES = 40;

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

// The path as places: the start, the stops, the end (all n as a place
// number, the start read as `from` and the end as `to`). Moving the piece
// path[i..i+len) to between path[j-1] and path[j] saves
//   c(a, first) + c(last, b) - c(a, b)      where it was taken out
//   - (c(p, first) + c(last, q) - c(p, q))  where it is put in.
std::uint64_t shorten_path(const StopCosts& cost, std::vector<std::size_t>& order) {
  const std::size_t n = order.size();
  const std::size_t width = n + 1;
  auto c = [&](std::size_t from, std::size_t to) { return static_cast<std::int64_t>(cost[from * width + to]); };
  std::vector<std::size_t> path;
  path.reserve(n + 2);
  path.push_back(n);
  path.insert(path.end(), order.begin(), order.end());
  path.push_back(n);
  for (int pass = 0; pass < MOST_PASSES; ++pass) {
    bool moved = false;
    for (std::size_t len = 1; len <= LONGEST_PIECE && len < n; ++len) {
      for (std::size_t i = 1; i + len <= n + 1; ++i) {
        const std::size_t first = path[i];
        const std::size_t last = path[i + len - 1];
        const std::size_t a = path[i - 1];
        const std::size_t b = path[i + len];
        const std::int64_t taken_out = c(a, first) + c(last, b) - c(a, b);
        std::int64_t best = 0;
        std::size_t best_j = 0;
        // j: the piece goes before path[j], outside the piece itself.
        for (std::size_t j = 1; j <= n + 1; ++j) {
          if (j >= i && j <= i + len) continue;
          const std::size_t p = path[j - 1];
          const std::size_t q = path[j];
          const std::int64_t saved = taken_out - (c(p, first) + c(last, q) - c(p, q));
          if (saved > best) {
            best = saved;
            best_j = j;
          }
        }
        if (best_j == 0) continue;
        std::vector<std::size_t> piece(path.begin() + static_cast<std::ptrdiff_t>(i),
                                       path.begin() + static_cast<std::ptrdiff_t>(i + len));
        path.erase(path.begin() + static_cast<std::ptrdiff_t>(i), path.begin() + static_cast<std::ptrdiff_t>(i + len));
        const std::size_t at = best_j > i ? best_j - len : best_j;
        path.insert(path.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
        moved = true;
      }
    }
    if (!moved) break;
  }
  std::copy(path.begin() + 1, path.end() - 1, order.begin());
  return path_cost(cost, order);
}

}  // namespace console::tty
