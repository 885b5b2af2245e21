// What the decision program does with a cast hexagram: the season, the
// figure with the ruling line marked, and up to three layers of element
// interaction with a summary.
#pragma once

#include "console/console.h"
#include "sorvel/decision_state.h"
#include "core/hexagram.h"

namespace sorvel {

// The whole analysis; returns when the consultation is over (the user
// declined the answer or the deeper layers, no line moves, or the summary
// has been shown).
void analyse_cast(console::Console& con, core::Cast& cast, DecisionState& state);

// The season screen with its correction loop; sets state.season.
void select_season(console::Console& con, DecisionState& state);
// The figure with the ruling lines marked, the ruling block and the record
// row; false when the user answers N at the answer prompt.
bool show_figure_screen(console::Console& con, core::Cast& cast, DecisionState& state);
// Rows 10-19 under the figure: group, ruling line and its element.
void show_ruling_block(console::Console& con, const core::Cast& cast, DecisionState& state);
// Season against ruling line; false when the user does not dig deeper.
bool show_first_layer(console::Console& con, const core::Cast& cast, DecisionState& state);
// Shown after layer 1 when no line moves.
void show_no_moving_lines(console::Console& con);
// Changing line n (the k-th from the bottom) against the ruling line.
void show_second_layer(console::Console& con, const core::Cast& cast, DecisionState& state, int n, int k);
// The screen between layers 2 and 3.
void show_bridge_screen(console::Console& con);
// Converted line n (the k-th) against changing line n.
void show_third_layer(console::Console& con, const core::Cast& cast, DecisionState& state, int n, int k);
// The answer and every changing line's verdict on one page.
void show_summary(console::Console& con, const core::Cast& cast, const DecisionState& state);

}  // namespace sorvel
