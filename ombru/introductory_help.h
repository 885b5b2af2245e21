// The help offered at start-up: the basic idea of the I Ching, then the
// hexagram explainer page with its notice and disclaimer.
#pragma once

#include "console/console.h"
#include "core/hexagram.h"

namespace ombru {

// Returns with the screen cleared; leaves the explainer's example in cast.
void show_introductory_help(console::Console& con, core::Cast& cast);

}  // namespace ombru
