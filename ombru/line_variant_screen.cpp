/*
 * Walks the lines from bottom to top and gives each moving one its own page, with the derived
 * hexagram's figure above its commentary.
 */
#include "ombru/line_variant_screen.h"

#include <string>

#include "ombru/commentary.h"
#include "ombru/related_figure.h"
#include "ombru/related_hexagrams.h"
#include "screens/press_enter_pause.h"

namespace ombru {

using console::number_text;

void show_line_variant_screens(console::Console& con, core::Cast& cast) {
  con.print_line("When there are more than one moving lines, a number of related hexagrams can");
  con.print_line("also be formed by changing one moving line at a time.");
  con.print_line();
  for (int line = 1; line <= 6; ++line) {
    if (cast.moving[static_cast<std::size_t>(line)] != 1) continue;
    RelatedHexagram variant = single_line_variant(cast, line);
    con.print_line();
    std::string heading = "The hexagram which results by changing only line" + number_text(line) +
                          "of the primary is " + number_text(variant.number) + ": ";
    show_related_figure(con, heading, FigureSpacing::Close, variant);
    show_commentary(con, variant.number, CommentaryForm::Colon);
    // The pause clears the screen, so the introduction stands only above the first variant; that
    // page takes 3 + 1 + 9 + 6 = 19 rows, which from row 1 stays above the prompt on row 25.
    screens::press_enter_pause(con);
  }
}

}  // namespace ombru
