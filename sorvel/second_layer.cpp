// Layer 2, changing line against ruling line: one screen per moving line.

#include "sorvel/second_layer.h"

#include <string>

#include "console/text_pieces.h"
#include "screens/press_enter_pause.h"
#include "sorvel/layer_rows.h"

namespace sorvel {

using console::number_text;

// Needs state.ruling_element to be set beforehand, as it is the subject here. The results are left
// in state under the line's rank for the third layer and the summary.
void show_second_layer(console::Console& con, const core::Cast& cast, DecisionState& state, int line, int rank) {
  // Ranks start at 1, as in the summary's loop, and are used as slots without a shift.
  const auto slot = static_cast<std::size_t>(rank);
  print_layer_heading(con, "THE SECOND LAYER OF INTERACTION: (Changing Line  vs  Ruling Line)",
                      "Here's your hexagram again:", cast.primary, cast.lower, cast.upper, line);
  con.print_line(console::join({"The Element of the Ruling Line of your hexagram", number_text(cast.primary_number),
                                " is: ", element_name(state.ruling_element), ". << Subject"}));
  // Prints the rows and also returns the outcome: the changing line's element as transformer, and
  // the word for what it does to the subject.
  Interaction interaction = print_transformer_rows(con, rank, "Changing Line of your hexagram", cast.primary_number,
                                                   line, cast.lower, cast.upper, state.ruling_element);
  // The transformer of this layer becomes the subject of the third.
  state.changing_element.at(slot) = interaction.transformer;
  std::string_view word = interaction.word;
  Verdict verdict = verdict_of(word);
  // The verdict is kept in its cell form for later screens, while the sentence below uses the
  // plain one.
  state.changing_verdict.at(slot) = verdict_cell(verdict);
  con.print_line();
  con.print_line("Out of the 5 possible element interactions ...");
  con.print_line("   (Destroy, Exhaust, Weaken, Support, and Increase),");
  con.print_line(console::join({"the result obtained here contributes a ", verdict, " answer to your question."}));
  screens::press_enter_pause(con);
}

}  // namespace sorvel
