// Small writing helpers for screens that write rows of text; the text
// pieces they build rows from (join, capitals) come with them.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "console/text_pieces.h"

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

}  // namespace console
