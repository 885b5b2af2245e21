/*
 * Asks once, then runs the related screens in a fixed order, each leaving a cleared screen for the
 * next.
 */
#include "ombru/related_offer.h"

#include <string>

#include "ombru/line_variant_screen.h"
#include "ombru/nuclear_screen.h"
#include "ombru/opposite_screen.h"

namespace ombru {

void offer_related_hexagrams(console::Console& con, core::Cast& cast) {
  con.locate(24, 45);
  std::string answer = con.prompt_text(".Display related hexagrams? (Y/n):", console::AfterAnswer::StayOnRow);
  if (console::Console::answer_letter(answer) == "N") {
    con.clear_screen();
    return;
  }
  show_nuclear_screen(con, cast);
  show_opposite_screen(con, cast);
  // With a single moving line, the only variant would be the evolved hexagram itself. The variants
  // come last because they rewrite the evolved lines.
  if (cast.moving_count > 1) show_line_variant_screens(con, cast);
}

}  // namespace ombru
