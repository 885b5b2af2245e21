/*
 * Prints a blank row, a mark indented 35 columns and one sentence, then each closing row in order;
 * an empty span adds nothing.
 */
#include "core/drawing/no_moving_note.h"

namespace core::drawing {

void show_no_moving_note(console::Console& con, std::span<const std::string_view> closing_rows) {
  con.print_line();
  con.print_spaces(35);
  con.print_line("@@@@@@@@");
  con.print_line("  Your primary hexagram has no moving lines, therefore  no evolved hexagram.");
  for (std::string_view row : closing_rows) con.print_line(row);
}

}  // namespace core::drawing
