// The opposite hexagram: every line of the primary inverted.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace ombru {

// Follows the nuclear screen's pause on the cleared screen; ends with the pause.
void show_opposite_screen(console::Console& con, const core::Cast& cast);

}  // namespace ombru
