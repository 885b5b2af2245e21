#include "core/drawing/cast_by_computer.h"

#include <cmath>

namespace core::drawing {

// Computer throws: one line per key press on rows 4-9. Each value 6 to 9
// comes with probability one quarter.
void cast_by_computer(console::Console& con, core::Cast& cast) {
  con.print_line();
  con.print_spaces(4);
  con.print_line("Fine. The computer will throw the coins for you.");
  con.print_line();
  for (int line = 1; line <= 6; ++line) {
    con.print_spaces(4);
    con.print_text("PRESS ANY KEY FOR A COIN THROW:   ");
    con.wait_any_key();
    auto value = static_cast<core::LineValue>(std::floor(con.random_unit() * 4.0 + 6.0));
    core::record_line(cast, line, value);
    con.print_line(console::Console::format_number(value));
  }
  core::compute_trigrams(cast);
}

}  // namespace core::drawing
