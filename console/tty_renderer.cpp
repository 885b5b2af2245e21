#include "console/tty_renderer.h"

#include <algorithm>
#include <cstring>

#include "console/sequences.h"

namespace console {
namespace {

std::size_t cell_index(int row, int column) { return static_cast<std::size_t>((row - 1) * COLUMNS + (column - 1)); }

constexpr auto HOME_AND_CLEAR_TEXT = seq::join(seq::CUP_HOME, seq::ED_ALL);
constexpr std::string_view HOME_AND_CLEAR = seq::view(HOME_AND_CLEAR_TEXT);
// The whole terminal as the scroll region again, whatever an earlier
// program left (it puts the cursor home), then a clear.
constexpr auto RESET_AND_CLEAR_TEXT = seq::join(seq::DECSTBM_WHOLE, seq::ED_ALL);
constexpr std::string_view RESET_AND_CLEAR = seq::view(RESET_AND_CLEAR_TEXT);
constexpr std::string_view CLEAR = seq::view(seq::ED_ALL);  // the cursor stays where it is
constexpr std::string_view ERASE_TO_END = seq::view(seq::EL_TO_END);

}  // namespace

void TtyRenderer::invalidate() {
  valid_ = false;
  shown_.cursor = {};
}

void TtyRenderer::move_to(Shown& shown, std::string& out, int row, int column) {
  out += cheapest_move(shown.cursor, row, column, &shown.cells[cell_index(row, 1)]);
  shown.cursor = {row, column};
}

// The cells of columns first to last that differ from what is shown, each
// reached by the cheapest move (which may rewrite unchanged cells between).
void TtyRenderer::write_cells(Shown& shown, std::string& out, const Screen& screen, int row, int first, int last) {
  for (int column = first; column <= last; ++column) {
    unsigned char code = shown_code(screen.cell(row, column));
    unsigned char& cell = shown.cells[cell_index(row, column)];
    if (code == cell) continue;
    move_to(shown, out, row, column);
    out += cell_glyph(code);
    cell = code;
    // Past column 80 the cursor stays or goes on to column 81, as wide as
    // the terminal is: its row is still known, its column is not.
    shown.cursor.column = column < COLUMNS ? column + 1 : 0;
  }
}

// The changed cells of one row; when the row ends in blanks, erasing to the
// end of the row from the first changed one is tried too, and the shorter
// kept.
void TtyRenderer::paint_row(Shown& shown, std::string& out, const Screen& screen, int row) {
  int tail = COLUMNS + 1;
  while (tail > 1 && shown_code(screen.cell(row, tail - 1)) == ' ') --tail;
  unsigned char* cells = &shown.cells[cell_index(row, 1)];
  int erase_from = tail;
  while (erase_from <= COLUMNS && cells[erase_from - 1] == ' ') ++erase_from;
  if (erase_from > COLUMNS) {
    write_cells(shown, out, screen, row, 1, COLUMNS);
    return;
  }
  // Only this row and the cursor change, so only they are set aside.
  std::array<unsigned char, COLUMNS> before;
  std::copy_n(cells, COLUMNS, before.begin());
  CursorSpot cursor_before = shown.cursor;
  std::string plain;
  write_cells(shown, plain, screen, row, 1, COLUMNS);
  std::array<unsigned char, COLUMNS> after_plain;
  std::copy_n(cells, COLUMNS, after_plain.begin());
  CursorSpot cursor_after_plain = shown.cursor;

  std::copy(before.begin(), before.end(), cells);
  shown.cursor = cursor_before;
  std::string with_erase;
  write_cells(shown, with_erase, screen, row, 1, erase_from - 1);
  move_to(shown, with_erase, row, erase_from);
  with_erase += ERASE_TO_END;
  std::fill(cells + erase_from - 1, cells + COLUMNS, ' ');
  if (with_erase.size() < plain.size()) {
    out += with_erase;
  } else {
    std::copy(after_plain.begin(), after_plain.end(), cells);
    shown.cursor = cursor_after_plain;
    out += plain;
  }
}

std::string TtyRenderer::paint(Shown& shown, const Screen& screen) {
  std::string out;
  for (int row = 1; row <= ROWS; ++row) paint_row(shown, out, screen, row);
  move_to(shown, out, screen.row(), screen.column());
  return out;
}

// Scrolls rows 1-24 of the terminal up by `rows`: a scroll region of rows
// 1-24 (which puts the cursor home), that many rows deleted at the top of
// it, and the whole terminal as the region again (home again). Row 25
// stays as it is.
std::string TtyRenderer::scrolled(Shown& shown, int rows) {
  std::string out(seq::view(seq::DECSTBM_ROWS_1_24));
  if (rows == 1) {
    out += seq::view(seq::DL_ONE);
  } else {
    out += seq::view(seq::CSI);
    out += std::to_string(rows);
    out += 'M';
  }
  out += seq::view(seq::DECSTBM_WHOLE);
  auto window = shown.cells.begin();
  auto window_end = window + SCROLL_BOTTOM * COLUMNS;
  std::copy(window + rows * COLUMNS, window_end, window);
  std::fill(window_end - rows * COLUMNS, window_end, ' ');
  shown.cursor = {1, 1};
  return out;
}

// Whether some row with text in it would land where the screen has it.
bool TtyRenderer::worth_scrolling(const Shown& shown, const Screen& screen, int rows) {
  for (int row = 1; row + rows <= SCROLL_BOTTOM; ++row) {
    const unsigned char* moved = &shown.cells[cell_index(row + rows, 1)];
    const unsigned char* here = &shown.cells[cell_index(row, 1)];
    bool blank = std::all_of(moved, moved + COLUMNS, [](unsigned char c) { return c == ' '; });
    if (blank || std::memcmp(moved, here, COLUMNS) == 0) continue;
    bool lands = true;
    for (int column = 1; column <= COLUMNS && lands; ++column) {
      lands = shown_code(screen.cell(row, column)) == moved[column - 1];
    }
    if (lands) return true;
  }
  return false;
}

std::string TtyRenderer::frame(const Screen& screen) {
  Shown repainted = shown_;
  repainted.cells.fill(' ');
  if (!valid_) {
    repainted.cursor = {1, 1};
    std::string out(seq::view(seq::DECTCEM_HIDE));
    out += RESET_AND_CLEAR;
    out += paint(repainted, screen);
    out += seq::view(seq::DECTCEM_SHOW);
    valid_ = true;
    shown_ = repainted;
    return out;
  }
  Shown best = shown_;
  std::string out = paint(best, screen);
  std::string repaint = std::string(shown_.cursor.row == 0 ? HOME_AND_CLEAR : CLEAR) + paint(repainted, screen);
  if (repaint.size() < out.size()) {
    out = std::move(repaint);
    best = repainted;
  }
  for (int rows = 1; rows < SCROLL_BOTTOM && !out.empty(); ++rows) {
    if (!worth_scrolling(shown_, screen, rows)) continue;
    Shown moved = shown_;
    std::string candidate = scrolled(moved, rows);
    candidate += paint(moved, screen);
    if (candidate.size() < out.size()) {
      out = std::move(candidate);
      best = moved;
    }
  }
  shown_ = best;
  return out;
}

std::string TtyRenderer::leave(const Screen& screen) {
  std::string out = frame(screen);
  // The shell goes on at column 1 of an empty row below the cursor and
  // below every row with text (row 25 may hold text the cursor never
  // reached); past row 25 the terminal scrolls up by one row.
  auto blank = [&](int row) {
    for (int column = 1; column <= COLUMNS; ++column) {
      if (screen.cell(row, column) != ' ') return false;
    }
    return true;
  };
  int last = screen.row();
  for (int row = ROWS; row > screen.row(); --row) {
    if (!blank(row)) {
      last = row;
      break;
    }
  }
  if (screen.column() != 1 || last != screen.row() || !blank(last)) {
    move_to(shown_, out, last, 1);
    out += "\r\n";
  }
  shown_.cursor = {};
  return out;
}

std::string TtyRenderer::notice(const std::vector<std::string>& rows, int terminal_rows, int terminal_columns) {
  std::string out(HOME_AND_CLEAR);
  std::size_t width = static_cast<std::size_t>(std::max(terminal_columns, 0));
  std::size_t shown_rows = std::min(rows.size(), static_cast<std::size_t>(std::max(terminal_rows, 0)));
  for (std::size_t i = 0; i < shown_rows; ++i) {
    if (i > 0) out += "\r\n";  // never on the last row, so nothing scrolls
    out += std::string_view(rows[i]).substr(0, width);
  }
  invalidate();
  return out;
}

}  // namespace console
