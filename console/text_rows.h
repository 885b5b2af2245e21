// Small writing helpers for screens that write rows of text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.h"

namespace console {

// n blanks at the cursor, then the text and the end of the row.
inline void print_row(Console& con, int blanks, std::string_view text) {
  con.print_spaces(blanks);
  con.print_line(text);
}

// The rows of a paragraph, each after the same number of blanks.
template <std::size_t N>
void print_rows(Console& con, int blanks, const std::string_view (&rows)[N]) {
  for (std::string_view row : rows) print_row(con, blanks, row);
}

// The pieces written one after the other, as one text.
inline std::string join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) out += piece;
  return out;
}

// a to z turned into A to Z, every other character kept.
inline std::string capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace console
