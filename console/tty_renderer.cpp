#include "console/tty_renderer.h"

#include <algorithm>

namespace console {
namespace {

// Unchanged cells shorter than this between two changes are rewritten
// rather than skipped with a cursor move.
constexpr int BRIDGE_CELLS = 4;

unsigned char shown_code(unsigned char code) {
  if (code == HALF_BLOCK_CODE || (code >= 32 && code <= 126)) return code;
  return '?';
}

std::size_t cell_index(int row, int column) { return static_cast<std::size_t>((row - 1) * COLUMNS + (column - 1)); }

std::string cup(int row, int column) {
  if (row == 1 && column == 1) return "\x1b[H";
  if (column == 1) return "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string relative(int count, char direction) {
  if (count == 1) return std::string("\x1b[") + direction;
  return "\x1b[" + std::to_string(count) + direction;
}

}  // namespace

std::string_view cell_glyph(unsigned char code) {
  static constexpr std::array<char, 2 * 128> ascii = [] {
    std::array<char, 2 * 128> table{};
    for (int c = 0; c < 128; ++c) table[static_cast<std::size_t>(2 * c)] = static_cast<char>(c);
    return table;
  }();
  code = shown_code(code);
  if (code == HALF_BLOCK_CODE) return "\u2580";
  return {&ascii[static_cast<std::size_t>(2 * code)], 1};
}

void TtyRenderer::invalidate() {
  valid_ = false;
  shown_.cursor_row = 0;
  shown_.cursor_column = 0;
}

void TtyRenderer::move_to(Shown& shown, std::string& out, int row, int column) {
  if (row == shown.cursor_row && column == shown.cursor_column) return;
  std::string best = cup(row, column);
  if (row == shown.cursor_row) {
    std::string candidates[] = {
        column == 1 ? std::string("\r") : best,
        column > shown.cursor_column ? relative(column - shown.cursor_column, 'C') : best,
        column < shown.cursor_column ? relative(shown.cursor_column - column, 'D') : best,
    };
    for (const std::string& candidate : candidates) {
      if (candidate.size() < best.size()) best = candidate;
    }
  }
  out += best;
  shown.cursor_row = row;
  shown.cursor_column = column;
}

void TtyRenderer::write_run(Shown& shown, std::string& out, const Screen& screen, int row, int first, int last) {
  move_to(shown, out, row, first);
  for (int column = first; column <= last; ++column) {
    unsigned char code = shown_code(screen.cell(row, column));
    out += cell_glyph(code);
    shown.cells[cell_index(row, column)] = code;
  }
  if (last < COLUMNS) {
    shown.cursor_column = last + 1;
  } else {
    // Where the cursor stops after the last column differs between
    // terminals; the next move is absolute.
    shown.cursor_row = 0;
    shown.cursor_column = 0;
  }
}

// The changed cells of one row. When the row ends in blanks that replace
// several shown characters, one erase to the end of the row clears them.
void TtyRenderer::paint_row(Shown& shown, std::string& out, const Screen& screen, int row) {
  auto changed = [&](int column) { return shown_code(screen.cell(row, column)) != shown.cells[cell_index(row, column)]; };
  int tail = COLUMNS + 1;
  while (tail > 1 && screen.cell(row, tail - 1) == ' ') --tail;
  int tail_changes = 0;
  for (int column = tail; column <= COLUMNS; ++column) tail_changes += changed(column) ? 1 : 0;
  bool erase_tail = tail_changes > BRIDGE_CELLS;
  int end = erase_tail ? tail - 1 : COLUMNS;

  int column = 1;
  while (column <= end) {
    if (!changed(column)) {
      ++column;
      continue;
    }
    int last = column;
    for (int next = column + 1; next <= end && next - last <= BRIDGE_CELLS; ++next) {
      if (changed(next)) last = next;
    }
    write_run(shown, out, screen, row, column, last);
    column = last + 1;
  }
  if (erase_tail) {
    move_to(shown, out, row, tail);
    out += "\x1b[K";
    for (int c = tail; c <= COLUMNS; ++c) shown.cells[cell_index(row, c)] = ' ';
  }
}

std::string TtyRenderer::paint(Shown& shown, const Screen& screen) {
  std::string out;
  for (int row = 1; row <= ROWS; ++row) paint_row(shown, out, screen, row);
  move_to(shown, out, screen.row(), screen.column());
  return out;
}

TtyRenderer::Shown TtyRenderer::cleared() {
  Shown blank;
  blank.cells.fill(' ');
  blank.cursor_row = 1;
  blank.cursor_column = 1;
  return blank;
}

std::string TtyRenderer::frame(const Screen& screen) {
  static constexpr std::string_view CLEAR = "\x1b[H\x1b[2J";
  Shown repainted = cleared();
  std::string repaint = std::string(CLEAR) + paint(repainted, screen);
  if (!valid_) {
    valid_ = true;
    shown_ = repainted;
    return "\x1b[?25l" + repaint + "\x1b[?25h";
  }
  Shown updated = shown_;
  std::string diff = paint(updated, screen);
  if (repaint.size() < diff.size()) {
    shown_ = repainted;
    return repaint;
  }
  shown_ = updated;
  return diff;
}

std::string TtyRenderer::leave(const Screen& screen) {
  std::string out = frame(screen);
  if (screen.column() != 1) out += "\r\n";
  shown_.cursor_row = 0;
  shown_.cursor_column = 0;
  return out;
}

std::string TtyRenderer::notice(std::string_view text, int terminal_columns) {
  std::string out = "\x1b[H\x1b[2J";
  out += text.substr(0, static_cast<std::size_t>(std::max(terminal_columns, 0)));
  invalidate();
  return out;
}

}  // namespace console
