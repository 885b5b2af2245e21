// The season screen: the five seasons with their elements and the season
// prompt with its correction loop.
#pragma once

#include "console/console.h"
#include "sorvel/decision_state.h"

namespace sorvel {

// Sets state.season.
void select_season(console::Console& con, DecisionState& state);

}  // namespace sorvel
