// The blocks both programs show below the figure.

#include <string>

#include "generated/build_settings.h"
#include "core/casting.h"
#include "core/figure.h"

namespace core {

using console::Console;

void show_no_moving_note(Console& con, Program program) {
  con.print_line();
  con.print_spaces(35);
  con.print_line("@@@@@@@@");
  con.print_line("  Your primary hexagram has no moving lines, therefore  no evolved hexagram.");
  if (program == Program::Ombru) {
    con.print_line();
    con.print_line(" When the hexagram is in a locked condition like this, the usual interpretation");
    con.print_line(" is that no initiative is required of the questioner . Let fate run its course!");
    con.print_line();
  } else {
    con.print_line();
    con.print_line();
  }
}

std::string_view credit_banner(Program program) {
  // Build settings hold at most 79 characters; the banner row is 79 wide.
  static const std::string ombru = (std::string(build_settings::OMBRU_CREDIT_BANNER) + std::string(79, ' ')).substr(0, 79);
  static const std::string sorvel = (std::string(build_settings::SORVEL_CREDIT_BANNER) + std::string(79, ' ')).substr(0, 79);
  return program == Program::Ombru ? ombru : sorvel;
}

// Row 25 first and without an end of row, so nothing scrolls.
void show_cast_record(Console& con, const Cast& cast, std::string_view label, Program program) {
  con.locate(25, 1);
  con.print_text(credit_banner(program));
  con.locate(24, 1);
  con.print_text(label);
  con.print_text(coin_throw_record(cast));
}

}  // namespace core
