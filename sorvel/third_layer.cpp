// Layer 3, converted line against changing line: one screen per moving
// line, reinforcing or cancelling that line's layer-2 verdict.

#include "sorvel/third_layer.h"

#include <string>

#include "sorvel/layer_rows.h"
#include "screens/press_enter_pause.h"
#include "sorvel/text_rows.h"

namespace sorvel {

using console::number_text;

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
  Interaction interaction = print_transformer_rows(con, k, "Converted Line of hexagram", cast.evolved_number, n,
                                                   cast.evolved_lower, cast.evolved_upper, subject);
  state.converted_element.at(rank) = interaction.transformer;
  std::string_view word = interaction.word;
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
