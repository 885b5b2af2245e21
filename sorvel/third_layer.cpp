// Layer 3, converted line against changing line: one screen per moving
// line, reinforcing or cancelling that line's layer-2 verdict.

#include "sorvel/third_layer.h"

#include <string>

#include "console/text_pieces.h"
#include "screens/press_enter_pause.h"
#include "sorvel/layer_rows.h"

namespace sorvel {

using console::number_text;

// Must run after show_second_layer for the same rank, because it reads the changing line's element
// and verdict from that slot. It adds the converted line's element and a phrase, which the summary
// prints.
void show_third_layer(console::Console& con, const core::Cast& cast, DecisionState& state, int line, int rank) {
  const auto slot = static_cast<std::size_t>(rank);
  print_layer_heading(con, "THE THIRD LAYER OF INTERACTION: (Converted Line  vs  Changing Line)",
                      console::join({"Looking at your evolved hexagram", number_text(cast.evolved_number), ":"}),
                      cast.evolved, cast.evolved_lower, cast.evolved_upper, line);
  // The roles shift by one layer: the changing line, transformer in layer 2, is now acted upon by
  // the converted line.
  ElementIndex subject = state.changing_element.at(slot);
  con.print_line(console::join({"The Element of the ", OrdinalWords[rank].view(), "changing line of hexagram",
                                number_text(cast.primary_number), "is: ", element_name(subject), ". << Subject"}));
  // The transformer is taken from the evolved hexagram and its trigrams, at the same line
  // position.
  Interaction interaction = print_transformer_rows(con, rank, "Converted Line of hexagram", cast.evolved_number, line,
                                                   cast.evolved_lower, cast.evolved_upper, subject);
  state.converted_element.at(slot) = interaction.transformer;
  std::string_view word = interaction.word;
  // One test decides both wordings. A word that favours the subject gives REINFORCE and the
  // reinforced phrase; any other gives CANCEL and the neutralised phrase.
  bool reinforces = favours_subject(word);
  std::string_view effect = reinforces ? "REINFORCE" : "CANCEL";
  state.converted_phrase.at(slot) = reinforces ? REINFORCED_PHRASE.view() : NEUTRALISED_PHRASE.view();
  con.print_line();
  con.print_line("This qualification by the converted line is believed to..");
  con.print_spaces(2);
  con.print_line(console::join({effect, " the effect of the ", OrdinalWords[rank].view(), " changing line."}));
  // The layer 2 verdict is repeated as stored, even when cancelled; only the phrase after it tells
  // the difference.
  con.print_line(console::join({"So a ", state.changing_verdict.at(slot), "answer was implied by this changing line, ",
                                state.converted_phrase.at(slot), "."}));
  screens::press_enter_pause(con);
}

}  // namespace sorvel
