// Layer 3 of the element interaction, converted line against changing line.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"
#include "sorvel/decision_state.h"

namespace sorvel {

// Converted line n (the k-th) against changing line n.
void show_third_layer(console::Console& con, const core::Cast& cast, DecisionState& state, int n, int k);

}  // namespace sorvel
