// The changed cells of a frame and the bytes that write them over what the
// terminal shows: each changed run reached by the cheapest cursor move,
// runs of cells that become blank erased in place (ECH) and a row erased to
// its end (from its blank tail, or from its first cell that becomes blank
// and its glyphs written anew) where that is shorter, and the rows taken in
// the order whose path ends nearest the screen's cursor.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "console/screen.h"
#include "console/tty/cursor_motion.h"

namespace console::tty {

using GridCells = std::array<unsigned char, ROWS * COLUMNS>;

// What the terminal shows (codes as shown_code gives them) and where its
// cursor is, as far as the renderer knows.
struct ShownTerminal {
  GridCells cells{};
  CursorSpot cursor;
};

// What a frame must show: the screen's cells as shown_code gives them, and
// its cursor.
struct FrameTarget {
  GridCells cells{};
  int row = 1;
  int column = 1;
};

FrameTarget frame_target(const Screen& screen);

inline std::size_t cell_index(int row, int column) {
  return static_cast<std::size_t>((row - 1) * COLUMNS + (column - 1));
}

// Bytes that take the terminal from `shown` to `target`, cursor included;
// `shown` follows. Empty when nothing differs.
std::string paint(ShownTerminal& shown, const FrameTarget& target);

// As paint, with the frame cut into pieces (runs of changed cells of a
// row, and a row's erase to its end where that pays) written in the order
// whose moves between them are fewest, as far as a search for it finds;
// a run with blanks inside it may be cut there and its right part
// written first.
// More work than paint: empty, and `shown` as it was, when fewer than two
// rows changed. The caller keeps the shorter of the two.
std::string paint_by_pieces(ShownTerminal& shown, const FrameTarget& target);

// Appends the cheapest move to (row, column) and follows it in `shown`.
void move_to(ShownTerminal& shown, std::string& out, int row, int column);

// The fewest bytes any frame needs to write the cells of `target` that
// differ from `cells` (each such non-blank cell at least once, as its
// glyph), counted up to `limit`: `limit` or more means "not below it".
std::size_t glyph_floor(const GridCells& cells, const FrameTarget& target, std::size_t limit);

}  // namespace console::tty
