// The summary: the answer of layer 1, the cast with its ruling line, and
// the verdict of every changing line with its reinforcement.

#include "sorvel/summary.h"

#include <string>

#include "console/text_rows.h"
#include "screens/press_enter_pause.h"
#include "sorvel/layer_rows.h"

namespace sorvel {

using console::number_text;

// Changes nothing in state: the verdicts and phrases must already have been stored by the layers,
// or the rows below have nothing to show.
void show_summary(console::Console& con, const core::Cast& cast, const DecisionState& state) {
  con.print_spaces(5);
  con.print_line(console::join({"A SUMMARY - ", "Your cast hexagram is:", number_text(cast.primary_number), " .<",
                                core::HexagramNames[cast.primary_number].view()}));
  con.print_line();
  con.print_spaces(2);
  // The verdict comes from state, but the word behind it is looked up afresh, with the season's
  // element as transformer and the ruling line's element as subject.
  con.print_line(console::join({"With the Season ", SeasonNames[state.season].view(),
                                " the answer to your query is: ", state.first_verdict, ".<",
                                interaction_word(state.season_element, state.ruling_element)}));
  con.print_line();
  print_marked_figure(con, cast.primary, cast.lower, cast.upper, state.ruling_line, "R>");
  con.print_line();
  print_row(con, 4, "Looking at the structure of your cast hexagram alone ... ");
  // Ranks run from 1 to changing_count, the same slots that layers 2 and 3 filled. Without
  // changing lines the loop prints nothing and the heading above stands alone.
  for (int k = 1; k <= state.changing_count; ++k) {
    const auto rank = static_cast<std::size_t>(k);
    con.print_spaces(5);
    con.print_line(console::join({"The ", OrdinalWords[k].view(), "Changing Line said ",
                                  state.changing_verdict.at(rank), ", ", state.converted_phrase.at(rank), "."}));
  }
  con.print_line();
  con.print_line();
  con.print_line();
  // The closing quotation appears only from three changing lines upward.
  if (state.changing_count > 2) {
    print_row(con, 5, "( Ostrevan said:  'If I only had 10 more years to study the Yi King..')");
  }
  screens::press_enter_pause(con);
}

}  // namespace sorvel
