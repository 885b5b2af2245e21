// Layer 2 of the element interaction, changing line against ruling line.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"
#include "sorvel/decision_state.h"

namespace sorvel {

// The changing line `line` (1-6), the `rank`-th changing line counted from
// the bottom, against the ruling line.
void show_second_layer(console::Console& con, const core::Cast& cast, DecisionState& state, int line, int rank);

}  // namespace sorvel
