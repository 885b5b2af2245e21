#include <cmath>

#include "core/casting.h"
#include "screens/shared_screens.h"

namespace core {

// Computer throws: one line per key press on rows 4-9. Each value 6 to 9
// comes with probability one quarter.
void cast_by_computer(console::Console& con, Cast& cast, Program program) {
  con.print_line();
  con.print_spaces(4);
  con.print_line("Fine. The computer will throw the coins for you.");
  con.print_line();
  for (int line = 1; line <= 6; ++line) {
    con.print_spaces(4);
    con.print_text("PRESS ANY KEY FOR A COIN THROW:   ");
    con.wait_any_key();
    // A draw of 0.6 gives 0.6 * 4 + 6 = 8.4, which is cut to the value 8.
    auto value = static_cast<LineValue>(std::floor(con.random_unit() * 4.0 + 6.0));
    record_line(cast, line, value);
    con.print_line(console::Console::format_number(value));
  }
  // The record holds each value minus 6, so throws of 7, 8 and 6 begin it as "1 2 0".
  if (program == Program::Ombru) {
    con.clear_screen();
    con.locate(10, 5);
    con.print_text("Record your coin-throw result: ");
    con.print_text(coin_throw_record(cast));
    con.print_line();
    con.print_spaces(5);
    con.print_text("in case you wish to reproduce the same session.");
    screens::press_enter_pause(con);
  }
  compute_trigrams(cast);
}

}  // namespace core
