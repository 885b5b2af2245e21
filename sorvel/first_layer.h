// Layer 1 of the element interaction, season against ruling line, and the
// page that ends the analysis there when no line moves.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"
#include "sorvel/decision_state.h"

namespace sorvel {

// Season against ruling line; false when the user does not dig deeper.
bool show_first_layer(console::Console& con, const core::Cast& cast, DecisionState& state);
// Shown after layer 1 when no line moves.
void show_no_moving_lines(console::Console& con);

}  // namespace sorvel
