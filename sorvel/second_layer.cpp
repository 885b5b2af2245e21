// Layer 2, changing line against ruling line: one screen per moving line.

#include "sorvel/second_layer.h"

#include <string>

#include "sorvel/layer_rows.h"
#include "screens/press_enter_pause.h"
#include "sorvel/text_rows.h"

namespace sorvel {

using console::number_text;

void show_second_layer(console::Console& con, const core::Cast& cast, DecisionState& state, int n, int k) {
  const auto rank = static_cast<std::size_t>(k);
  con.clear_screen();
  con.print_line("THE SECOND LAYER OF INTERACTION: (Changing Line  vs  Ruling Line)");
  con.print_line();
  con.print_line("Here's your hexagram again:");
  print_marked_figure(con, cast.primary, cast.lower, cast.upper, n, " >>> ");
  con.print_line();
  con.print_line(join({"The Element of the Ruling Line of your hexagram", number_text(cast.primary_number),
                       " is: ", element_name(state.ruling_element), ". << Subject"}));
  Interaction interaction = print_transformer_rows(con, k, "Changing Line of your hexagram", cast.primary_number, n,
                                                   cast.lower, cast.upper, state.ruling_element);
  state.changing_element.at(rank) = interaction.transformer;
  std::string_view word = interaction.word;
  Verdict verdict = verdict_of(word);
  state.changing_verdict.at(rank) = verdict_cell(verdict);
  con.print_line();
  con.print_line("Out of the 5 possible element interactions ...");
  con.print_line("   (Destroy, Exhaust, Weaken, Support, and Increase),");
  con.print_line(join({"the result obtained here contributes a ", verdict, " answer to your question."}));
  screens::press_enter_pause(con);
}

void show_bridge_screen(console::Console& con) {
  con.clear_screen();
  con.locate(12, 20);
  con.print_line("If all that     did not cure your hiccup, then ...");
  screens::press_enter_pause(con);
}

}  // namespace sorvel
