// Layer 3 of the element interaction, converted line against changing line.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"
#include "sorvel/decision_state.h"

namespace sorvel {

// The converted line `line` (1-6), the `rank`-th counted from the bottom,
// against the changing line in the same place.
void show_third_layer(console::Console& con, const core::Cast& cast, DecisionState& state, int line, int rank);

}  // namespace sorvel
