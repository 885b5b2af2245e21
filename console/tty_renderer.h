// Turns the Screen model into the bytes a real terminal needs to show it.
// Keeps a copy of what the terminal shows and its own idea of where the
// terminal's cursor is, so a frame sends only the cells that changed, with
// the cheapest cursor moves, and lets the terminal scroll rows 1-24 itself
// when the window scrolled and that is shorter than redrawing the rows.
// The grid is drawn at the top-left of the terminal; autowrap is off while
// the program runs, so writing the bottom-right cell never scrolls, and
// output processing is off, so a line feed only moves down.
// Builds byte strings only; writing them is the caller's job.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/cursor_motion.h"
#include "console/screen.h"

namespace console {

class TtyRenderer {
 public:
  // Bytes that make the terminal show the screen and its cursor: a whole
  // repaint after invalidate(), otherwise the shortest of the changed
  // cells, a clear and repaint, or a scroll of rows 1-24 and the cells
  // still different. Empty when nothing changed.
  std::string frame(const Screen& screen);
  // The terminal's contents and cursor are unknown (start, resize, resume):
  // the next frame clears and repaints everything.
  void invalidate();
  // Bytes that bring the terminal up to date for the last time and leave
  // the cursor at column 1 of an empty row below the screen's cursor and
  // below all its text, where the shell continues. The cursor is unknown
  // after.
  std::string leave(const Screen& screen);
  // Clears the terminal and shows a message instead of the grid, one text
  // a row from the top, as much of it as the terminal's rows and columns hold.
  std::string notice(const std::vector<std::string>& rows, int terminal_rows, int terminal_columns);

 private:
  // What the terminal shows (codes as shown_code gives them) and where its
  // cursor is.
  struct Shown {
    std::array<unsigned char, ROWS * COLUMNS> cells{};
    CursorSpot cursor;
  };
  static void move_to(Shown& shown, std::string& out, int row, int column);
  static void write_cells(Shown& shown, std::string& out, const Screen& screen, int row, int first, int last);
  static void paint_row(Shown& shown, std::string& out, const Screen& screen, int row);
  static std::string paint(Shown& shown, const Screen& screen);
  static std::string scrolled(Shown& shown, int rows);
  static bool worth_scrolling(const Shown& shown, const Screen& screen, int rows);

  Shown shown_;
  bool valid_ = false;
};

}  // namespace console
