/*
 * Draws a finished cast as one or two stacks of six lines, top line first, and stores the hexagram
 * numbers it looks up from the trigrams. Both stacks share one row routine; the second is placed
 * beside the first by cursor position, so the primary figure has to be printed before it.
 */
#include "core/drawing/figure.h"

namespace core::drawing {

using console::Console;

void figure_row(Console& con, int line, core::LineValue value, core::TrigramIndex lower, core::TrigramIndex upper,
                TrigramLabels labels) {
  con.print_text(core::LinePictures[value]);
  if (line == 5) {
    con.print_text(labels.upper);
    con.print_text(core::TrigramNames[static_cast<std::size_t>(upper)]);
  } else if (line == 2) {
    con.print_text(labels.lower);
    con.print_text(core::TrigramNames[static_cast<std::size_t>(lower)]);
  }
  con.print_line();
}

// Rows 1-2: numbers and names; rows 4-9: the primary figure with its values
// on the left and, when a line moves, the evolved figure from column 40.
void show_figure(Console& con, core::Cast& cast, RulingMarks marks) {
  con.clear_screen();
  cast.primary_number = core::hexagram_number(cast.lower, cast.upper);
  con.print_text("Your hexagram number is:");
  con.print_line(Console::format_number(cast.primary_number));
  con.print_text("  ");
  con.print_line(core::HexagramNames[cast.primary_number]);
  con.print_line();
  for (int line = 6; line >= 1; --line) {
    core::LineValue value = cast.primary[static_cast<std::size_t>(line)];
    con.print_text(Console::format_number(value));
    // Marker and blanks are equally wide, which keeps the pictures in one column.
    con.print_text(line == marks.primary_line ? "R>" : "  ");
    figure_row(con, line, value, cast.lower, cast.upper);
  }

  // Set before the test, so a cast without moving lines never keeps a number from an earlier
  // figure.
  cast.evolved_number = core::NO_EVOLVED;
  if (cast.has_moving == 1) {
    cast.evolved_number = core::hexagram_number(cast.evolved_lower, cast.evolved_upper);
    con.locate(1, 40);
    con.print_text(", which is changing to ");
    con.print_line(Console::format_number(cast.evolved_number));
    con.locate(2, 40);
    con.print_text("  ");
    con.print_line(core::HexagramNames[cast.evolved_number]);
    for (int line = 6; line >= 1; --line) {
      con.locate(10 - line, 40);
      con.print_text(line == marks.evolved_line ? "      R>" : "        ");
      figure_row(con, line, cast.evolved[static_cast<std::size_t>(line)], cast.evolved_lower, cast.evolved_upper);
    }
  }
}

}  // namespace core::drawing
