#include "console/tty/cursor_motion.h"

#include <algorithm>
#include <initializer_list>

#include "console/screen.h"
#include "console/sequences.h"

namespace console::tty {
namespace {

using seq::csi;

// The cells from `first` up to `before` (not included), as they are shown;
// empty as soon as that costs `limit` bytes or more.
std::string rewrite(ShownRow shown, int first, int before, std::size_t limit) {
  std::string out;
  for (int column = first; column < before; ++column) {
    out += cell_glyph(shown[column - 1]);
    if (out.size() >= limit) return {};
  }
  return out;
}

// The first of the shortest non-empty candidates, so that ties go to the
// earlier, plainer form. The last candidate always applies.
std::string shortest(std::initializer_list<std::string> candidates) {
  const std::string* best = nullptr;
  for (const std::string& candidate : candidates) {
    if (!candidate.empty() && (best == nullptr || candidate.size() < best->size())) best = &candidate;
  }
  return *best;
}

// From row `from` to row `to`, the column unchanged.
std::string vertical(int from, int to) {
  if (from == to) return {};
  if (to < from) return shortest({csi({from - to}, seq::CUU), csi({to}, seq::VPA)});
  return shortest(
      {std::string(static_cast<std::size_t>(to - from), '\n'), csi({to - from}, seq::CUD), csi({to}, seq::VPA)});
}

// Along the target row from column `from` (0: unknown) to `to`. Candidates
// that do not apply are empty and never chosen.
std::string horizontal(int from, int to, ShownRow shown) {
  if (from == to) return {};
  std::string absolute = csi({to}, seq::CHA);
  // Built by append: GCC 12 at -O3 reports a false -Wrestrict on "\r" + csi(...).
  std::string from_start = to == 1 ? "\r" : std::string("\r").append(csi({to - 1}, seq::CUF));
  std::string again_from_start;
  if (to > 1) {
    std::string again = rewrite(shown, 1, to, absolute.size());
    if (!again.empty()) again_from_start = "\r" + again;
  }
  if (from == 0) return shortest({from_start, again_from_start, absolute});
  if (to > from) {
    std::string again = rewrite(shown, from, to, absolute.size() + 1);
    return shortest({again, csi({to - from}, seq::CUF), from_start, again_from_start, absolute});
  }
  std::string backspaces(static_cast<std::size_t>(from - to), '\b');
  return shortest({backspaces, csi({from - to}, seq::CUB), from_start, again_from_start, absolute});
}

std::size_t digits(int count) { return count < 10 ? 1 : count < 100 ? 2 : 3; }

// The length of csi({count}, final): 1 is left out.
std::size_t counted(int count) { return count == 1 ? 3 : 3 + digits(count); }

std::size_t cup_length(int row, int column) {
  if (column == 1) return row == 1 ? 3 : 3 + digits(row);
  return 4 + digits(row) + digits(column);
}

// The glyph bytes of the cells from `first` up to `before`, or `limit`
// as soon as they reach it (the rewrite does not apply).
std::size_t rewrite_length(ShownRow shown, int first, int before, std::size_t limit) {
  std::size_t length = 0;
  for (int column = first; column < before && length < limit; ++column) length += cell_glyph(shown[column - 1]).size();
  return std::min(length, limit);
}

std::size_t vertical_length(int from, int to) {
  if (from == to) return 0;
  if (to < from) return std::min(counted(from - to), counted(to));
  return std::min({static_cast<std::size_t>(to - from), counted(to - from), counted(to)});
}

std::size_t horizontal_length(int from, int to, ShownRow shown) {
  if (from == to) return 0;
  const std::size_t absolute = counted(to);
  std::size_t best = std::min(absolute, to == 1 ? 1 : 1 + counted(to - 1));
  if (to > 1) best = std::min(best, 1 + rewrite_length(shown, 1, to, absolute));
  if (from == 0) return best;
  if (to > from) {
    return std::min({best, rewrite_length(shown, from, to, absolute + 1), counted(to - from)});
  }
  return std::min({best, static_cast<std::size_t>(from - to), counted(from - to)});
}

}  // namespace

std::size_t move_length(CursorSpot from, int row, int column, ShownRow target_row) {
  if (from.row == row && from.column == column) return 0;
  const std::size_t absolute = cup_length(row, column);
  if (from.row == 0) return absolute;
  return std::min(absolute, vertical_length(from.row, row) + horizontal_length(from.column, column, target_row));
}

std::string cup(int row, int column) { return csi({row, column}, seq::CUP); }

std::string cheapest_move(CursorSpot from, int row, int column, ShownRow target_row) {
  if (from.row == row && from.column == column) return {};
  std::string absolute = cup(row, column);
  if (from.row == 0) return absolute;
  std::string across = horizontal(from.column, column, target_row);
  std::string down = vertical(from.row, row);
  // A carriage return reads best first ("\r\n"); it works on any row.
  std::string relative = across.starts_with('\r') ? "\r" + down + across.substr(1) : down + across;
  return relative.size() < absolute.size() ? relative : absolute;  // a tie goes to CUP
}

}  // namespace console::tty
