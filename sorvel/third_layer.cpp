// Layer 3, converted line against changing line: one screen per moving
// line, reinforcing or cancelling that line's layer-2 verdict.

#include <string>

#include "sorvel/analysis.h"
#include "sorvel/layer_rows.h"
#include "screens/shared_screens.h"
#include "sorvel/text_rows.h"

namespace sorvel {

void show_third_layer(console::Console& con, const core::Cast& cast, DecisionState& state, int n, int k) {
  const auto rank = static_cast<std::size_t>(k);
  con.clear_screen();
  con.print_line("THE THIRD LAYER OF INTERACTION: (Converted Line  vs  Changing Line)");
  con.print_line();
  con.print_line(join({"Looking at your evolved hexagram", number_text(cast.evolved_number), ":"}));
  print_marked_figure(con, cast.evolved, cast.evolved_lower, cast.evolved_upper, n, " >>> ");
  con.print_line();
  ElementIndex subject = state.changing_element.at(rank);
  con.print_line(join({"The Element of the ", OrdinalWords[k].view(), "changing line of hexagram",
                       number_text(cast.primary_number), "is: ", element_name(subject), ". << Subject"}));
  con.print_line();
  con.print_line(join({"The ", OrdinalWords[k].view(), "Converted Line of hexagram", number_text(cast.evolved_number),
                       " is: ", number_text(n)}));
  print_trigram_place(con, n, cast.evolved_lower, cast.evolved_upper);
  ElementIndex element = line_element(n, cast.evolved_lower, cast.evolved_upper);
  state.converted_element.at(rank) = element;
  print_element_row(con, element, "                 . << Transformer");
  con.print_line();
  con.print_line();
  std::string_view word = interaction_word(element, subject);
  print_transformer_row(con, word);
  bool reinforces = word.starts_with("Increases") || word.starts_with("Supports");
  std::string_view effect = reinforces ? "REINFORCE" : "CANCEL";
  state.converted_phrase.at(rank) = reinforces ? REINFORCED_PHRASE.view() : NEUTRALISED_PHRASE.view();
  con.print_line();
  con.print_line("This qualification by the converted line is believed to..");
  con.print_spaces(2);
  con.print_line(join({effect, " the effect of the ", OrdinalWords[k].view(), " changing line."}));
  con.print_line(join({"So a ", state.changing_verdict.at(rank), "answer was implied by this changing line, ",
                       state.converted_phrase.at(rank), "."}));
  screens::press_enter_pause(con);
}

}  // namespace sorvel
