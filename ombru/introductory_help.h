// The help offered at start-up: the basic idea of the I Ching. The run shows
// the hexagram explainer page, the notice and the disclaimer after it.
#pragma once

#include "console/console.h"

namespace ombru {

// Returns with the screen cleared.
void show_introductory_help(console::Console& con);

}  // namespace ombru
