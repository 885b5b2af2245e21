// Layer 1, season against ruling line: the answer to the question.

#include "sorvel/first_layer.h"

#include <string>

#include "console/text_pieces.h"
#include "sorvel/layer_rows.h"

namespace sorvel {

using console::number_text;

// Takes the season's element as Transformer and the ruling line's element as Subject, looks up the
// word for the pair and turns it into the verdict. ruling_element must already be set by the
// figure screen.
bool show_first_layer(console::Console& con, const core::Cast& cast, DecisionState& state) {
  con.clear_screen();
  con.print_line("THE FIRST LAYER OF INTERACTION: (Season  vs  Ruling Line)");
  con.print_line();
  con.print_line(console::join({"The Element of the Ruling Line of your hexagram ", number_text(cast.primary_number),
                                " is: ", element_name(state.ruling_element), "(Subject)"}));
  con.print_line();
  // The table runs from 1 to 5, so the initial season 0 has no entry and a season must have been
  // chosen.
  state.season_element = SeasonElement[state.season];
  con.print_line(console::join({"The Element of the selected season ", SeasonNames[state.season].view(),
                                " is: ", element_name(state.season_element), "(Transformer)"}));
  con.print_line();
  std::string_view word = interaction_word(state.season_element, state.ruling_element);
  print_transformer_row(con, word);
  // AUTUMN is METAL; against a WOOD ruling line the word is Destroys, so the answer is NO. WINTER
  // is WATER, which Supports WOOD and gives YES.
  state.first_verdict = verdict_of(word);
  con.print_line();
  con.print_line();
  con.print_line("Out of the 5 possible element interactions ...");
  con.print_line("(which include Destroy, Exhaust, Weaken, Support, and Increase),");
  con.print_line("the result derived above implies");
  con.print_spaces(35);
  con.print_line(console::join({"a ", state.first_verdict, " answer to your question."}));
  con.print_line();

  con.locate(24, 35);
  std::string answer = con.prompt_text("Do you want to dig deeper (Y/n)?:", console::AfterAnswer::NextRow);
  // Cleared for either answer, since the note about no moving lines is written without a clear of
  // its own.
  con.clear_screen();
  return console::Console::answer_letter(answer) != "N";
}

}  // namespace sorvel
