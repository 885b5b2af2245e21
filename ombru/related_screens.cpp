/*
 * Asks whether to go on to the related hexagrams and, unless refused, shows the nuclear page, the
 * opposite page and, for several moving lines, one page per variant. The first two share one page
 * routine that ends in a match message or a commentary; the variants always get their commentary.
 * All of them draw through show_related_figure. The closing pause of each page clears the screen,
 * and the next page relies on that.
 */
#include "ombru/related_screens.h"

#include <initializer_list>
#include <string>

#include "core/drawing/figure.h"
#include "ombru/commentary.h"
#include "screens/press_enter_pause.h"

namespace ombru {

using console::number_text;

namespace {

// A hexagram the related one may coincide with, and what is said then:
// "YOUR <KIND> HEXAGRAM IS THE SAME AS YOUR <OTHER> HEXAGRAM " and its number.
struct SameAs {
  int number;
  std::string_view message;
};

// The nuclear and opposite screens: three rows on how the hexagram is formed
// and an empty row, the figure (rows 5-14), an empty row, then on row 16 the
// first coincidence that holds or else the related hexagram's commentary
// (rows 16-21), and the pause.
void show_related_screen(console::Console& con, const std::string_view (&formed)[3], std::string_view number_label,
                         const RelatedHexagram& related, std::initializer_list<SameAs> coincidences) {
  for (std::string_view row : formed) con.print_line(row);
  con.print_line();
  // The number is joined to the label here, so the figure routine needs only a finished heading.
  show_related_figure(con, std::string(number_label) + number_text(related.number), FigureSpacing::Spaced, related);
  con.print_line();
  bool coincides = false;
  // Candidates are tried in the order given, and the search stops at the first equal number.
  for (const SameAs& same : coincidences) {
    if (related.number != same.number) continue;
    con.print_text(same.message);
    con.print_line(number_text(same.number));
    coincides = true;
    break;
  }
  // The commentary is left out after a match, where the message already points to a hexagram of
  // the user's own cast.
  if (!coincides) show_commentary(con, related.number, CommentaryForm::Plain);
  screens::press_enter_pause(con);
}

constexpr std::string_view NUCLEAR_FORMED[3] = {
    " A NUCLEAR HEXAGRAM is formed by grouping lines 2,3,4 and then 3,4,5 from a",
    " primary hexagram. The nuclear hexagram can reveal other underlying aspects",
    " of the current conditions, reaching into the heart of the matter.",
};

constexpr std::string_view OPPOSITE_FORMED[3] = {
    "An OPPOSITE HEXAGRAM is formed by inverting every line of a primary hexagram.",
    "The opposite hexagram gives a hint of what the situation could be ",
    "if every thing was in reverse.",
};

}  // namespace

void show_related_figure(console::Console& con, std::string_view heading, FigureSpacing spacing,
                         const RelatedHexagram& related) {
  con.print_line(heading);
  if (spacing == FigureSpacing::Spaced) con.print_line();
  con.print_text("  ");
  // The number is used as the index without a check, so it has to be a valid hexagram number.
  con.print_line(core::HexagramNames[related.number].view());
  con.print_line();
  for (int line = 6; line >= 1; --line) {
    con.print_spaces(8);
    drawing::figure_row(con, line, related.values[static_cast<std::size_t>(line)], related.lower, related.upper);
  }
}

void show_nuclear_screen(console::Console& con, const core::Cast& cast) {
  // Needed because the question that leads here is asked over a page that is still on the screen.
  con.clear_screen();
  // The original stands before the evolved hexagram, so it is the one named when both have the
  // nuclear number.
  show_related_screen(con, NUCLEAR_FORMED, "Your nuclear hexagram number is:", nuclear_hexagram(cast),
                      {{cast.primary_number, "YOUR NUCLEAR HEXAGRAM IS THE SAME AS YOUR ORIGINAL HEXAGRAM "},
                       {cast.evolved_number, "YOUR NUCLEAR HEXAGRAM IS THE SAME AS YOUR EVOLVED HEXAGRAM "}});
}

void show_opposite_screen(console::Console& con, const core::Cast& cast) {
  // Only the evolved hexagram can match: the opposite differs from the primary in every line.
  show_related_screen(con, OPPOSITE_FORMED, "Your opposite hexagram number is:", opposite_hexagram(cast),
                      {{cast.evolved_number, "YOUR OPPOSITE HEXAGRAM IS THE SAME AS YOUR EVOLVED HEXAGRAM "}});
}

void show_variant_screens(console::Console& con, core::Cast& cast) {
  con.print_line("When there are more than one moving lines, a number of related hexagrams can");
  con.print_line("also be formed by changing one moving line at a time.");
  con.print_line();
  for (int line = 1; line <= 6; ++line) {
    if (cast.moving[static_cast<std::size_t>(line)] != 1) continue;
    // Must come before the heading, which needs the variant's number. The call also overwrites the
    // evolved lines in the cast, though not evolved_number.
    RelatedHexagram variant = single_line_variant(cast, line);
    con.print_line();
    std::string heading = "The hexagram which results by changing only line" + number_text(line) +
                          "of the primary is " + number_text(variant.number) + ": ";
    // The close layout saves one row against the nuclear and opposite pages.
    show_related_figure(con, heading, FigureSpacing::Close, variant);
    show_commentary(con, variant.number, CommentaryForm::Colon);
    // Since this clears the screen, the introduction above the loop is seen only with the first
    // variant.
    screens::press_enter_pause(con);
  }
}

void offer_related_hexagrams(console::Console& con, core::Cast& cast) {
  con.locate(24, 45);
  std::string answer = con.prompt_text(".Display related hexagrams? (Y/n):", console::AfterAnswer::StayOnRow);
  if (console::Console::answer_letter(answer) == "N") {
    // Gives the caller the same empty screen that the pauses leave when the pages are shown.
    con.clear_screen();
    return;
  }
  show_nuclear_screen(con, cast);
  show_opposite_screen(con, cast);
  // A cast with one moving line has just one variant, which is the evolved hexagram, so the pages
  // would add nothing.
  if (cast.moving_count > 1) show_variant_screens(con, cast);
}

}  // namespace ombru
