// The last help page of both programs: what a hexagram is, with a random
// example, then the notice and the disclaimer.
#pragma once

#include "console/console.h"
#include "core/hexagram.h"

namespace core {

// Starts on a cleared screen; returns with the screen cleared.
void show_hexagram_explainer(console::Console& con, Cast& cast);

}  // namespace core
