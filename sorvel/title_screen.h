// The title screen of the decision program.
#pragma once

#include "console/console.h"

namespace sorvel {

// Clears the screen and draws the title with the hexagram figure; the cursor
// ends on row 17, column 1. Does not wait.
void show_title_screen(console::Console& con);
// The title at start-up: the copyright, rights and version rows, then waits
// for Enter.
void show_start_title(console::Console& con);

}  // namespace sorvel
