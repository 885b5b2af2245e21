#include "ombru/related_screens.h"

#include <string>

#include "ombru/commentary.h"
#include "core/drawing/figure.h"
#include "screens/press_enter_pause.h"

namespace ombru {

using console::number_text;

namespace {

// "YOUR <KIND> HEXAGRAM IS THE SAME AS YOUR <OTHER> HEXAGRAM  n "
void show_same_as(console::Console& con, std::string_view message, int number) {
  con.print_text(message);
  con.print_line(number_text(number));
}

}  // namespace

void show_related_figure(console::Console& con, std::string_view heading, FigureSpacing spacing,
                         const RelatedHexagram& related) {
  con.print_line(heading);
  if (spacing == FigureSpacing::Spaced) con.print_line();
  con.print_text("  ");
  con.print_line(core::HexagramNames[related.number].view());
  con.print_line();
  for (int line = 6; line >= 1; --line) {
    con.print_spaces(8);
    drawing::figure_row(con, line, related.values[static_cast<std::size_t>(line)], related.lower, related.upper);
  }
}

void show_nuclear_screen(console::Console& con, const core::Cast& cast) {
  RelatedHexagram nuclear = nuclear_hexagram(cast);
  con.clear_screen();
  con.print_line(" A NUCLEAR HEXAGRAM is formed by grouping lines 2,3,4 and then 3,4,5 from a");
  con.print_line(" primary hexagram. The nuclear hexagram can reveal other underlying aspects");
  con.print_line(" of the current conditions, reaching into the heart of the matter.");
  con.print_line();
  show_related_figure(con, "Your nuclear hexagram number is:" + number_text(nuclear.number), FigureSpacing::Spaced,
                      nuclear);  // rows 5-14
  con.print_line();              // row 15
  if (nuclear.number == cast.primary_number) {
    show_same_as(con, "YOUR NUCLEAR HEXAGRAM IS THE SAME AS YOUR ORIGINAL HEXAGRAM ", cast.primary_number);
  } else if (nuclear.number == cast.evolved_number) {
    show_same_as(con, "YOUR NUCLEAR HEXAGRAM IS THE SAME AS YOUR EVOLVED HEXAGRAM ", cast.evolved_number);
  } else {
    show_commentary(con, nuclear.number, CommentaryForm::Plain);  // rows 16-21
  }
  screens::press_enter_pause(con);
}

void show_opposite_screen(console::Console& con, const core::Cast& cast) {
  RelatedHexagram opposite = opposite_hexagram(cast);
  con.print_line("An OPPOSITE HEXAGRAM is formed by inverting every line of a primary hexagram.");
  con.print_line("The opposite hexagram gives a hint of what the situation could be ");
  con.print_line("if every thing was in reverse.");
  con.print_line();
  show_related_figure(con, "Your opposite hexagram number is:" + number_text(opposite.number), FigureSpacing::Spaced,
                      opposite);  // rows 5-14
  con.print_line();               // row 15
  if (opposite.number == cast.evolved_number) {
    show_same_as(con, "YOUR OPPOSITE HEXAGRAM IS THE SAME AS YOUR EVOLVED HEXAGRAM ", cast.evolved_number);
  } else {
    show_commentary(con, opposite.number, CommentaryForm::Plain);  // rows 16-21
  }
  screens::press_enter_pause(con);
}

void show_variant_screens(console::Console& con, core::Cast& cast) {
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
    screens::press_enter_pause(con);
  }
}

void offer_related_hexagrams(console::Console& con, core::Cast& cast) {
  con.locate(24, 45);
  std::string answer = con.prompt_text(".Display related hexagrams? (Y/n):", console::AfterAnswer::StayOnRow);
  if (console::Console::answer_letter(answer) == "N") {
    con.clear_screen();
    return;
  }
  show_nuclear_screen(con, cast);
  show_opposite_screen(con, cast);
  if (cast.moving_count > 1) show_variant_screens(con, cast);
}

}  // namespace ombru
