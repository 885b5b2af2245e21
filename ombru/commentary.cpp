/*
 * Looks up padded rows in the compiled-in store and prints them as blocks below the figure. The
 * cast must already hold its hexagram numbers and moving flag, since these choose the blocks. Both
 * branches fill the screen down to row 22, clear of the record.
 */
#include "ombru/commentary.h"

#include "core/drawing/cast_record.h"
#include "core/drawing/no_moving_note.h"
#include "generated/build_settings.h"
#include "ombru/commentary_store.h"

namespace ombru {
namespace {

// What ombru says below the no-moving-lines note.
constexpr std::string_view NO_MOVING_CLOSING[] = {
    "",
    " When the hexagram is in a locked condition like this, the usual interpretation",
    " is that no initiative is required of the questioner . Let fate run its course!",
    "",
};

}  // namespace

std::string_view commentary_line(int hexagram, int line) {
  return CommentaryStore[hexagram].at(static_cast<std::size_t>(line - 1)).view();
}

void show_commentary(console::Console& con, int hexagram, CommentaryForm form) {
  con.print_text("COMMENTARY FOR HEXAGRAM ");
  con.print_text(console::number_text(hexagram));
  con.print_line(form == CommentaryForm::Colon ? ":" : "");
  for (int line = 1; line <= 5; ++line) con.print_line(commentary_line(hexagram, line));
}

void show_commentary_screen(console::Console& con, const core::Cast& cast) {
  show_commentary(con, cast.primary_number, CommentaryForm::Plain);  // rows 10-15
  // Without a moving line evolved_number can still be NO_EVOLVED (100), for which the store has no
  // entry.
  if (cast.has_moving == 1) {
    con.print_line();                                                  // row 16
    show_commentary(con, cast.evolved_number, CommentaryForm::Plain);  // rows 17-22
  } else {
    core::drawing::show_no_moving_note(con, NO_MOVING_CLOSING);  // rows 16-22
  }
  core::drawing::show_cast_record(con, cast, "Coin-throw result: ", build_settings::OMBRU_CREDIT_BANNER);
}

}  // namespace ombru
