// Layer 1 of the element interaction, season against ruling line.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"
#include "sorvel/decision_state.h"

namespace sorvel {

// Season against ruling line; false when the user does not dig deeper.
bool show_first_layer(console::Console& con, const core::Cast& cast, DecisionState& state);

}  // namespace sorvel
