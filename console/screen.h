// The 80 x 25 character grid: cells, cursor, deferred wrap and the scroll
// window of rows 1-24. Row 25 sits outside the window and never scrolls.
// Plain data and arithmetic, no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

inline constexpr int ROWS = 25;
inline constexpr int COLUMNS = 80;
inline constexpr int SCROLL_BOTTOM = 24;  // last row of the scroll window

// Upper half block, code 223 of code page 437.
inline constexpr unsigned char HALF_BLOCK_CODE = 223;

// Which glyph a cell code is shown as: codes 32-126 are themselves, code 223
// is the upper half block, anything else shows as '?'. shown_code gives the
// code of that glyph, cell_glyph its UTF-8 bytes (U+2580 for the half block).
// Inline: the renderer asks for them millions of times a page.
constexpr unsigned char shown_code(unsigned char code) {
  return code == HALF_BLOCK_CODE || (code >= 32 && code <= 126) ? code : '?';
}

inline constexpr std::array<char, 128> ASCII_GLYPHS = [] {
  std::array<char, 128> table{};
  for (std::size_t c = 0; c < table.size(); ++c) table[c] = static_cast<char>(c);
  return table;
}();

constexpr std::string_view cell_glyph(unsigned char code) {
  code = shown_code(code);
  if (code == HALF_BLOCK_CODE) return "\u2580";
  return {&ASCII_GLYPHS[code], 1};
}

class Screen {
 public:
  Screen();

  // Cell codes, 1-based row and column.
  unsigned char cell(int row, int column) const { return cells_[index(row, column)]; }
  std::string row_text(int row) const;  // the 80 codes of one row

  int row() const { return row_; }
  int column() const { return column_; }
  bool pending_wrap() const { return pending_wrap_; }
  // How many times the scroll window has moved up since the start.
  std::uint64_t scroll_count() const { return scroll_count_; }

  void clear();
  void locate(int row, int column);
  // Puts the cursor back where line editing had it, deferred wrap included.
  void set_cursor(int row, int column, bool pending_wrap);
  // One character by the writing rule: a pending wrap becomes a newline
  // first; column 80 enters the pending-wrap state.
  void put_char(unsigned char code);
  // Column 1 of the next row; on rows 24 and 25 the window scrolls and the
  // cursor ends on row 24.
  void newline();
  // Writes a code into a cell without moving the cursor (line editing).
  void set_cell(int row, int column, unsigned char code) { cells_[index(row, column)] = code; }

 private:
  static std::size_t index(int row, int column) { return static_cast<std::size_t>((row - 1) * COLUMNS + (column - 1)); }
  void scroll_window();

  std::array<unsigned char, ROWS * COLUMNS> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool pending_wrap_ = false;
  std::uint64_t scroll_count_ = 0;
};

}  // namespace console
