#include "bench/output/lower_bound.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace output_bench {
namespace {

using console::COLUMNS;
using console::ROWS;

std::size_t digits(int n) { return std::to_string(n).size(); }

// ESC [ n X, with the count left out for 1.
std::size_t relative_cost(int n) { return n == 1 ? 3 : 3 + digits(n); }

std::size_t cup_cost(int row, int column) {
  if (row == 1 && column == 1) return 3;
  if (column == 1) return 3 + digits(row);
  return 4 + digits(row) + digits(column);
}

// After writing column 80 the cursor is taken to stay there (autowrap off
// on an 80-column terminal).
std::size_t move_cost(int from_row, int from_column, int to_row, int to_column) {
  if (from_row == to_row && from_column == to_column) return 0;
  std::size_t vertical = 0;
  int down = to_row - from_row;
  if (down > 0) vertical = std::min(static_cast<std::size_t>(down), relative_cost(down));  // line feeds or CUD
  if (to_row < from_row) vertical = relative_cost(from_row - to_row);
  std::size_t horizontal = 0;
  if (to_column != from_column) {
    std::size_t from_start = to_column == 1 ? 1 : 1 + relative_cost(to_column - 1);  // CR, then CUF
    std::size_t direct = relative_cost(std::abs(to_column - from_column));
    horizontal = std::min(from_start, direct);
  }
  return std::min(cup_cost(to_row, to_column), vertical + horizontal);
}

// The changed runs of `after` against `shown`, from the cursor (row, column).
std::size_t runs_cost(const console::Screen& shown, const console::Screen& after, int row, int column) {
  std::size_t bytes = 0;
  for (int r = 1; r <= ROWS; ++r) {
    int c = 1;
    while (c <= COLUMNS) {
      auto changed = [&](int at) {
        return console::shown_code(after.cell(r, at)) != console::shown_code(shown.cell(r, at));
      };
      if (!changed(c)) {
        ++c;
        continue;
      }
      std::size_t move = move_cost(row, column, r, c);
      if (row == r && column < c) {
        std::size_t again = 0;
        for (int between = column; between < c; ++between) again += console::cell_glyph(after.cell(r, between)).size();
        move = std::min(move, again);
      }
      bytes += move;
      for (; c <= COLUMNS && changed(c); ++c) bytes += console::cell_glyph(after.cell(r, c)).size();
      row = r;
      column = std::min(c, COLUMNS);
    }
  }
  return bytes + move_cost(row, column, after.row(), after.column());
}

}  // namespace

std::size_t frame_bound(const console::Screen* before, const console::Screen& after) {
  const console::Screen blank;
  const std::size_t home_and_clear = 7;  // ESC [ H ESC [ 2 J
  if (before == nullptr) return home_and_clear + runs_cost(blank, after, 1, 1);
  const std::size_t clear = 4;  // ESC [ 2 J, the cursor stays
  std::size_t diff = runs_cost(*before, after, before->row(), before->column());
  std::size_t cleared = clear + runs_cost(blank, after, before->row(), before->column());
  return std::min(diff, cleared);
}

}  // namespace output_bench
