// The nuclear hexagram: lines 2-4 and 3-5 of the primary as its trigrams.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace ombru {

// Clears the screen first; ends with the pause.
void show_nuclear_screen(console::Console& con, const core::Cast& cast);

}  // namespace ombru
