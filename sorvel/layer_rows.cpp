/*
 * Turns lines, trigrams and elements into finished rows, so that the screens using them read
 * alike. A layer screen starts with the heading, adds its own subject row and then asks for the
 * transformer rows. That last step finds the element of the given line, prints it with its effect
 * on the subject, and hands both back to the caller. Nothing is remembered between calls.
 */
#include "sorvel/layer_rows.h"

#include <string>

#include "console/text_pieces.h"
#include "core/drawing/figure.h"

namespace sorvel {

using console::number_text;

// The line picks the trigram by the same split as line_element: 1 to 3 lower, 4 to 6 upper. The
// two must agree, or the row would name one trigram and the element come from the other.
void print_trigram_place(console::Console& con, int line, core::TrigramIndex lower, core::TrigramIndex upper) {
  if (line > 3) {
    con.print_line(console::join(
        {"   which is in the Upper Trigram of ", core::TrigramNames.at(static_cast<std::size_t>(upper)).view(), ","}));
  } else {
    con.print_line(console::join(
        {"   which is in the Lower Trigram of ", core::TrigramNames.at(static_cast<std::size_t>(lower)).view(), ","}));
  }
}

void print_element_row(console::Console& con, ElementIndex element, std::string_view tail) {
  con.print_line(console::join({"   its corresponding Element is: ", element_name(element), tail}));
}

void print_transformer_row(console::Console& con, std::string_view word) {
  con.print_line(console::join({"In this case the Transformer ", console::capitals(word), " the Subject."}));
}

void print_marked_figure(console::Console& con, const core::PerLine& values, core::TrigramIndex lower,
                         core::TrigramIndex upper, int marked_line, std::string_view marker) {
  for (int line = 6; line >= 1; --line) {
    core::LineValue value = values.at(static_cast<std::size_t>(line));
    con.print_spaces(25);
    con.print_text(number_text(value));
    // Unmarked lines get blanks of the marker's length, five for " >>> ", so the picture starts in
    // the same column on all six lines.
    con.print_text(line == marked_line ? marker : console::Console::spaces(static_cast<int>(marker.size())));
    core::drawing::figure_row(con, line, value, lower, upper);
  }
}

void print_layer_heading(console::Console& con, std::string_view title, std::string_view lead_in,
                         const core::PerLine& values, core::TrigramIndex lower, core::TrigramIndex upper, int line) {
  con.clear_screen();
  con.print_line(title);
  con.print_line();
  con.print_line(lead_in);
  print_marked_figure(con, values, lower, upper, line, " >>> ");
  con.print_line();
}

Interaction print_transformer_rows(console::Console& con, int rank, std::string_view line_label, std::int16_t hexagram,
                                   int line, core::TrigramIndex lower, core::TrigramIndex upper, ElementIndex subject) {
  con.print_line();
  con.print_line(console::join(
      {"The ", OrdinalWords[rank].view(), line_label, number_text(hexagram), " is: ", number_text(line)}));
  print_trigram_place(con, line, lower, upper);
  ElementIndex element = line_element(line, lower, upper);
  print_element_row(con, element, "                 . << Transformer");
  con.print_line();
  con.print_line();
  // The transformer goes first, and swapping the two changes the result: WOOD Supports FIRE, but
  // FIRE Weakens WOOD.
  std::string_view word = interaction_word(element, subject);
  print_transformer_row(con, word);
  // The word is a view into the constant interaction table, so the caller may keep it after this
  // call.
  return {element, word};
}

}  // namespace sorvel
