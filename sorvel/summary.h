// The summary page at the end of the analysis.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"
#include "sorvel/decision_state.h"

namespace sorvel {

// The answer and every changing line's verdict on one page.
void show_summary(console::Console& con, const core::Cast& cast, const DecisionState& state);

}  // namespace sorvel
