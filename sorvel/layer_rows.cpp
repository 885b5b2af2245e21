#include "sorvel/layer_rows.h"

#include <string>

#include "core/drawing/figure.h"
#include "sorvel/text_rows.h"

namespace sorvel {

using console::number_text;

void print_trigram_place(console::Console& con, int line, core::TrigramIndex lower, core::TrigramIndex upper) {
  if (line > 3) {
    con.print_line(join(
        {"   which is in the Upper Trigram of ", core::TrigramNames.at(static_cast<std::size_t>(upper)).view(), ","}));
  } else {
    con.print_line(join(
        {"   which is in the Lower Trigram of ", core::TrigramNames.at(static_cast<std::size_t>(lower)).view(), ","}));
  }
}

void print_element_row(console::Console& con, ElementIndex element, std::string_view tail) {
  con.print_line(join({"   its corresponding Element is: ", element_name(element), tail}));
}

void print_transformer_row(console::Console& con, std::string_view word) {
  con.print_line(join({"In this case the Transformer ", capitals(word), " the Subject."}));
}

void print_marked_figure(console::Console& con, const core::PerLine& values, core::TrigramIndex lower,
                         core::TrigramIndex upper, int marked_line, std::string_view marker) {
  for (int line = 6; line >= 1; --line) {
    core::LineValue value = values.at(static_cast<std::size_t>(line));
    con.print_spaces(25);
    con.print_text(number_text(value));
    con.print_text(line == marked_line ? marker : console::Console::spaces(static_cast<int>(marker.size())));
    drawing::figure_row(con, line, value, lower, upper);
  }
}

Interaction print_transformer_rows(console::Console& con, int k, std::string_view line_label, std::int16_t hexagram,
                                   int n, core::TrigramIndex lower, core::TrigramIndex upper, ElementIndex subject) {
  con.print_line();
  con.print_line(join({"The ", OrdinalWords[k].view(), line_label, number_text(hexagram), " is: ", number_text(n)}));
  print_trigram_place(con, n, lower, upper);
  ElementIndex element = line_element(n, lower, upper);
  print_element_row(con, element, "                 . << Transformer");
  con.print_line();
  con.print_line();
  std::string_view word = interaction_word(element, subject);
  print_transformer_row(con, word);
  return {element, word};
}

}  // namespace sorvel
