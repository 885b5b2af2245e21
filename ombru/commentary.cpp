#include "ombru/commentary.h"

#include "ombru/commentary_store.h"
#include "core/figure.h"

namespace ombru {

std::string_view commentary_line(int n, int k) {
  return CommentaryStore[n].at(static_cast<std::size_t>(k - 1)).view();
}

void show_commentary(console::Console& con, int n, CommentaryForm form) {
  con.print_text("COMMENTARY FOR HEXAGRAM ");
  con.print_text(console::Console::format_number(static_cast<std::int16_t>(n)));
  con.print_line(form == CommentaryForm::Colon ? ":" : "");
  for (int k = 1; k <= 5; ++k) con.print_line(commentary_line(n, k));
}

void show_commentary_screen(console::Console& con, const core::Cast& cast) {
  show_commentary(con, cast.primary_number, CommentaryForm::Plain);   // rows 10-15
  if (cast.has_moving == 1) {
    con.print_line();                                                // row 16
    show_commentary(con, cast.evolved_number, CommentaryForm::Plain);  // rows 17-22
  } else {
    core::show_no_moving_note(con, core::Program::Ombru);           // rows 16-22
  }
  core::show_cast_record(con, cast, "Coin-throw result: ", core::Program::Ombru);
}

}  // namespace ombru
