/*
 * Prints the help text and under it an example figure with random lines, then holds the page until
 * a key is pressed. The example is built in the caller's cast: it overwrites the primary values,
 * their yang bits and the two trigrams and leaves the other fields alone, so a real casting must
 * reset the cast afterwards.
 */
#include "core/drawing/explainer.h"

#include <cmath>

#include "core/drawing/figure.h"

namespace core::drawing {

using console::Console;

namespace {

// Lines 2 and 4 are always moving (6 and 9) so the example shows both kinds;
// all six draws are made all the same.
void draw_example(Console& con, core::Cast& cast) {
  for (int line = 1; line <= 6; ++line) {
    auto value = static_cast<core::LineValue>(std::floor(con.random_unit() * 4.0 + 6.0));
    // The fixed values replace the draw after it was made, so the page takes six random numbers
    // whatever the lines show.
    if (line == 2) value = 6;
    if (line == 4) value = 9;
    auto i = static_cast<std::size_t>(line);
    cast.primary[i] = value;
    // Odd values are yang: 7 and 9 give 1, 6 and 8 give 0.
    cast.primary_yang[i] = static_cast<std::int16_t>(value % 2);
  }
  // Needs all six bits, so it can only follow the finished loop.
  auto [lower, upper] = core::trigrams_of(cast.primary_yang);
  cast.lower = lower;
  cast.upper = upper;

  for (int line = 6; line >= 1; --line) {
    core::LineValue value = cast.primary[static_cast<std::size_t>(line)];
    con.print_spaces(8);
    con.print_text("Line ");
    con.print_text(console::number_text(line));
    con.print_text(":  ");
    con.print_text("value ");
    con.print_text(Console::format_number(value));
    con.print_spaces(2);
    // Also ends the row, so the loop prints no line end of its own.
    figure_row(con, line, value, cast.lower, cast.upper, EXPLAINER_LABELS);
  }
}

}  // namespace

// Title, text and blank rows take 17 rows and the example six more, so a page begun on row 1 ends
// on row 23 and fits the 25-row screen. A longer text has two rows to spare at most.
void show_hexagram_explainer(Console& con, core::Cast& cast) {
  con.print_spaces(26);
  con.print_line("WHAT IS A HEXAGRAM ?");
  con.print_line("  A poet captures a changing situation in words, a painter in colours and");
  con.print_line("  shapes. A Chinese scholar does it with numbers counted in base two: with");
  con.print_line("  three coins or a bundle of yarrow sticks he fixes the moment in a small");
  con.print_line("  graphical symbol called a hexagram, which stands as a signature of his");
  con.print_line("  position in time and space.");
  con.print_line();
  con.print_line("  A hexagram consists of six lines, stacked one on top of another, numbered");
  con.print_line("  from 1 at the bottom to 6 at the top. Each line is either broken (yin) or");
  con.print_line("  whole (yang), and each carries a value: a stable value of 7 or 8, or an");
  con.print_line("  unstable value of 6 or 9. The value comes from one throw of three coins:");
  con.print_line("  no head gives a broken line of value 6, one head a whole line of value 7,");
  con.print_line("  two heads a broken line of value 8, and three heads a whole line of value 9.");
  con.print_line("  An unstable line is under strain: it tends to change into its opposite");
  con.print_line("  form, broken becoming whole and whole becoming broken, and so points to");
  con.print_line("  where the situation is about to move.");
  con.print_line();
  draw_example(con, cast);
  con.wait_any_key();
}

}  // namespace core::drawing
