// Turns the Screen model into the bytes a real terminal needs to show it.
// Keeps a copy of what the terminal shows and its own idea of where the
// terminal's cursor is, so a frame sends only the cells that changed.
// The grid is drawn at the top-left of the terminal; autowrap is off while
// the program runs, so writing the bottom-right cell never scrolls.
// Builds byte strings only; writing them is the caller's job.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace console {

// The UTF-8 bytes a cell is drawn with: code 223 is U+2580, codes 32-126
// are themselves, anything else shows as '?'.
std::string_view cell_glyph(unsigned char code);

class TtyRenderer {
 public:
  // Bytes that make the terminal show the screen and its cursor: a whole
  // repaint after invalidate(), otherwise the changed cells, or a clear and
  // repaint when that is shorter. Empty when nothing changed.
  std::string frame(const Screen& screen);
  // The terminal's contents and cursor are unknown (start, resize, resume):
  // the next frame clears and repaints everything.
  void invalidate();
  // Bytes that bring the terminal up to date for the last time, leave the
  // cursor at the screen's cursor and start a fresh row when it is not in
  // column 1, so the shell continues below. The cursor is unknown after.
  std::string leave(const Screen& screen);
  // Clears the terminal and shows a one-row message instead of the grid.
  std::string notice(std::string_view text, int terminal_columns);

 private:
  // What the terminal shows and where its cursor is.
  struct Shown {
    std::array<unsigned char, ROWS * COLUMNS> cells{};
    int cursor_row = 0;  // 0: unknown
    int cursor_column = 0;
  };
  static void move_to(Shown& shown, std::string& out, int row, int column);
  static void write_run(Shown& shown, std::string& out, const Screen& screen, int row, int first, int last);
  static void paint_row(Shown& shown, std::string& out, const Screen& screen, int row);
  static std::string paint(Shown& shown, const Screen& screen);
  static Shown cleared();

  Shown shown_;
  bool valid_ = false;
};

}  // namespace console
