// What the decision program does with a cast hexagram: the season, the
// figure with the ruling line marked, and up to three layers of element
// interaction with a summary.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"
#include "sorvel/decision_state.h"

namespace sorvel {

// The whole analysis; returns when the consultation is over (the user
// declined the answer or the deeper layers, no line moves, or the summary
// has been shown).
void analyse_cast(console::Console& con, core::Cast& cast, DecisionState& state);

}  // namespace sorvel
