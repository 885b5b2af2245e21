// The title screen, shown at start-up and before the closing question.
#pragma once

#include "console/console.h"

namespace ombru {

// Clears the screen and draws rows 3-16; the cursor ends on row 17, column 1.
void show_title_screen(console::Console& con);

// Start-up only: the copyright, rights and version rows below the title and
// the wait for Enter on row 22.
void show_start_credits(console::Console& con);

}  // namespace ombru
