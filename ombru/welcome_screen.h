// The welcome screen with the offer of help, shown once at start-up.
#pragma once

#include "console/console.h"

namespace ombru {

// Draws the welcome text and asks whether to show the help: true for a lone
// "?".
bool show_welcome_screen(console::Console& con);

}  // namespace ombru
