#include "tty_renderer.h"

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
  cursor_row_ = 0;
  cursor_column_ = 0;
}

void TtyRenderer::move_to(std::string& out, int row, int column) {
  if (row == cursor_row_ && column == cursor_column_) return;
  std::string best = cup(row, column);
  if (row == cursor_row_) {
    std::string candidates[] = {
        column == 1 ? std::string("\r") : best,
        column > cursor_column_ ? relative(column - cursor_column_, 'C') : best,
        column < cursor_column_ ? relative(cursor_column_ - column, 'D') : best,
    };
    for (const std::string& candidate : candidates) {
      if (candidate.size() < best.size()) best = candidate;
    }
  }
  out += best;
  cursor_row_ = row;
  cursor_column_ = column;
}

void TtyRenderer::write_run(std::string& out, const Screen& screen, int row, int first, int last) {
  move_to(out, row, first);
  for (int column = first; column <= last; ++column) {
    unsigned char code = shown_code(screen.cell(row, column));
    out += cell_glyph(code);
    shown_[cell_index(row, column)] = code;
  }
  if (last < COLUMNS) {
    cursor_column_ = last + 1;
  } else {
    // Where the cursor stops after the last column differs between
    // terminals; the next move is absolute.
    cursor_row_ = 0;
    cursor_column_ = 0;
  }
}

std::string TtyRenderer::frame(const Screen& screen) {
  std::string out;
  bool full = !valid_;
  if (full) {
    out += "\x1b[?25l\x1b[H\x1b[2J";
    shown_.fill(' ');
    valid_ = true;
    cursor_row_ = 1;
    cursor_column_ = 1;
  }
  for (int row = 1; row <= ROWS; ++row) {
    auto changed = [&](int column) {
      return shown_code(screen.cell(row, column)) != shown_[cell_index(row, column)];
    };
    int column = 1;
    while (column <= COLUMNS) {
      if (!changed(column)) {
        ++column;
        continue;
      }
      int last = column;
      for (int next = column + 1; next <= COLUMNS && next - last <= BRIDGE_CELLS; ++next) {
        if (changed(next)) last = next;
      }
      write_run(out, screen, row, column, last);
      column = last + 1;
    }
  }
  move_to(out, screen.row(), screen.column());
  if (full) out += "\x1b[?25h";
  return out;
}

std::string TtyRenderer::leave(const Screen& screen) {
  std::string out = frame(screen);
  if (screen.column() != 1) out += "\r\n";
  cursor_row_ = 0;
  cursor_column_ = 0;
  return out;
}

std::string TtyRenderer::notice(std::string_view text, int terminal_columns) {
  std::string out = "\x1b[H\x1b[2J";
  out += text.substr(0, static_cast<std::size_t>(std::max(terminal_columns, 0)));
  invalidate();
  return out;
}

}  // namespace console
