#include "core/casting.h"

namespace core {

std::string coin_throw_record(const Cast& cast) {
  std::string record;
  for (std::size_t line = 1; line <= 6; ++line) {
    record += static_cast<char>('0' + (cast.primary[line] - 6));
    record += ' ';
  }
  return record;
}

// Runs on the second guidance page: the method note on rows 23-24, the
// method prompt on row 20, then a cleared screen for the chosen path.
void cast_hexagram(console::Console& con, Cast& cast, Program program) {
  reset_cast(cast);
  con.locate(24, 1);
  con.print_spaces(3);
  con.print_line("(Note: Enter X if you've already obtained the hexagram number by some");
  con.print_spaces(3);
  con.print_text(program == Program::Ombru ? "       other means, and only wish to use OMBRU's analysing steps.)"
                                           : "       other means, and only wish to use SORVEL's analysing steps.)");
  con.locate(20, 1);
  std::string method = console::Console::answer_letter(con.prompt_text("    Do you want to use real coins ? (N/y / X) ", false));
  con.clear_screen();
  if (method == "X") {
    cast_by_number(con, cast);
  } else if (method == "Y") {
    cast_by_hand(con, cast);
  } else {
    cast_by_computer(con, cast, program);
  }
}

}  // namespace core
