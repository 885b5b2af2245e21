/*
 * Lays out a related hexagram as text rows, from top to bottom at the cursor, without clearing the
 * screen first. The page function wraps the figure in an explanation and a closing part, while the
 * figure function can also be used alone under a heading of the caller's own.
 */
#include "ombru/related_figure.h"

#include <string>

#include "core/drawing/figure.h"
#include "core/model/hexagram.h"
#include "ombru/commentary.h"
#include "screens/press_enter_pause.h"

namespace ombru {

using console::number_text;

void show_related_figure(console::Console& con, std::string_view heading, FigureSpacing spacing,
                         const RelatedHexagram& related) {
  con.print_line(heading);
  if (spacing == FigureSpacing::Spaced) con.print_line();
  con.print_text("  ");
  // The number indexes the name table directly, so the related hexagram must have been filled in
  // before it is shown.
  con.print_line(core::HexagramNames[related.number].view());
  con.print_line();
  for (int line = 6; line >= 1; --line) {
    con.print_spaces(8);
    core::drawing::figure_row(con, line, related.values[static_cast<std::size_t>(line)], related.lower, related.upper);
  }
}

void show_related_page(console::Console& con, const std::string_view (&formed)[3], std::string_view number_label,
                       const RelatedHexagram& related, std::initializer_list<SameAs> coincidences) {
  for (std::string_view row : formed) con.print_line(row);
  con.print_line();
  // From an empty screen, the three rows and the blank put this heading on row 5, the name on row
  // 7 and the figure on rows 9-14.
  show_related_figure(con, std::string(number_label) + number_text(related.number), FigureSpacing::Spaced, related);
  con.print_line();
  bool coincides = false;
  for (const SameAs& same : coincidences) {
    if (related.number != same.number) continue;
    con.print_text(same.message);
    con.print_line(number_text(same.number));
    coincides = true;
    // One match is enough; a later candidate with the same number would only add a second message.
    break;
  }
  // A match replaces the commentary rather than preceding it.
  if (!coincides) show_commentary(con, related.number, CommentaryForm::Plain);
  screens::press_enter_pause(con);
}

}  // namespace ombru
