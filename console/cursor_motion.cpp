#include "console/cursor_motion.h"

#include <initializer_list>

#include "console/screen.h"
#include "console/sequences.h"

namespace console {
namespace {

// ESC [ n letter, the count left out when it is 1.
std::string csi(int count, char letter) {
  std::string out(seq::view(seq::CSI));
  if (count != 1) out += std::to_string(count);
  out += letter;
  return out;
}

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
  if (to < from) return shortest({csi(from - to, 'A'), csi(to, 'd')});
  return shortest({std::string(static_cast<std::size_t>(to - from), '\n'), csi(to - from, 'B'), csi(to, 'd')});
}

// Along the target row from column `from` (0: unknown) to `to`. Candidates
// that do not apply are empty and never chosen.
std::string horizontal(int from, int to, ShownRow shown) {
  if (from == to) return {};
  std::string absolute = csi(to, 'G');  // CHA
  // Built by append: GCC 12 at -O3 reports a false -Wrestrict on "\r" + csi(...).
  std::string from_start = to == 1 ? "\r" : std::string("\r").append(csi(to - 1, 'C'));
  std::string again_from_start;
  if (to > 1) {
    std::string again = rewrite(shown, 1, to, absolute.size());
    if (!again.empty()) again_from_start = "\r" + again;
  }
  if (from == 0) return shortest({from_start, again_from_start, absolute});
  if (to > from) {
    std::string again = rewrite(shown, from, to, absolute.size() + 1);
    return shortest({again, csi(to - from, 'C'), from_start, again_from_start, absolute});
  }
  std::string backspaces(static_cast<std::size_t>(from - to), '\b');
  return shortest({backspaces, csi(from - to, 'D'), from_start, again_from_start, absolute});
}

}  // namespace

std::string cup(int row, int column) {
  if (row == 1 && column == 1) return std::string(seq::view(seq::CUP_HOME));
  std::string out(seq::view(seq::CSI));
  out += std::to_string(row);
  if (column != 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
  return out;
}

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

}  // namespace console
