// The cheapest bytes that move a terminal's cursor, in the manner of
// ncurses' mvcur: an absolute CUP in its shortest form, or a vertical part
// (LF, CUD, CUU, VPA) with a horizontal part (CR, CUF, CUB, BS, CHA, or
// rewriting the cells in between with what they already show), whichever
// is fewest bytes. Output processing is off, so LF only moves down; the
// moves stay inside the 80 x 25 grid and the scroll region is the whole
// terminal, so an LF never scrolls.
#pragma once

#include <cstddef>
#include <string>

namespace console::tty {

// Where the terminal's cursor is, as far as the renderer knows: row 0 when
// nothing is known (start, resize, resume); column 0 on a known row after
// column 80 was written (the cursor stays there or goes on to column 81,
// depending on the terminal's width).
struct CursorSpot {
  int row = 0;
  int column = 0;
};

// The 80 cell codes a row shows, to be rewritten with themselves.
using ShownRow = const unsigned char*;

// Bytes that take the cursor from `from` to (row, column); `target_row`
// holds what the terminal shows on that row. Empty when already there.
std::string cheapest_move(CursorSpot from, int row, int column, ShownRow target_row);

// What cheapest_move(from, row, column, target_row) would cost, in bytes,
// without building it: for weighing many moves.
std::size_t move_length(CursorSpot from, int row, int column, ShownRow target_row);

// ESC [ row ; column H with the parts that may be left out left out.
std::string cup(int row, int column);

}  // namespace console::tty
