/*
 * Asks how the hexagram is to be obtained, hands the cast to the matching path and reports which
 * one ran. The reset comes before the choice because the direct-number path counts moving lines on
 * top of what the cast already holds.
 */
#include "core/drawing/casting.h"

#include <string>

#include "core/drawing/cast_by_coins.h"
#include "core/drawing/cast_by_computer.h"
#include "core/drawing/cast_by_number.h"

namespace core::drawing {

CastMethod cast_hexagram(console::Console& con, core::Cast& cast, std::string_view program_name) {
  core::reset_cast(cast);
  con.locate(24, 1);
  con.print_spaces(3);
  con.print_line("(Note: Enter X if you've already obtained the hexagram number by some");
  con.print_spaces(3);
  con.print_text("       other means, and only wish to use " + std::string(program_name) + "'s analysing steps.)");
  con.locate(20, 1);
  std::string method = console::Console::answer_letter(
      con.prompt_text("    Do you want to use real coins ? (N/y / X) ", console::AfterAnswer::NextRow));
  con.clear_screen();
  if (method == "X") {
    cast_by_number(con, cast);
    return CastMethod::Number;
  }
  if (method == "Y") {
    cast_by_coins(con, cast);
    return CastMethod::Coins;
  }
  // Everything except X and Y ends here, so plain Enter chooses the computer throws.
  cast_by_computer(con, cast);
  return CastMethod::Computer;
}

}  // namespace core::drawing
