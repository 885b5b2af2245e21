// The figure screen of the decision program: the cast with its ruling
// lines, the ruling block below it and the record row.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"
#include "sorvel/decision_state.h"

namespace sorvel {

// The figure with the ruling lines marked, the ruling block and the record
// row; false when the user answers N at the answer prompt.
bool show_figure_screen(console::Console& con, core::Cast& cast, DecisionState& state);
// Rows 10-19 under the figure: group, ruling line and its element.
void show_ruling_block(console::Console& con, const core::Cast& cast, DecisionState& state);

}  // namespace sorvel
