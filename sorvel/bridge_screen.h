// The screen between layers 2 and 3 of the element interaction.
#pragma once

#include "console/console.h"

namespace sorvel {

// Clears the screen, one row on row 12, then the pause.
void show_bridge_screen(console::Console& con);

}  // namespace sorvel
