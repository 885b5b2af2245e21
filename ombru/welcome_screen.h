// The welcome screen with the offer of help, shown once at start-up.
#pragma once

#include "console/console.h"
#include "core/hexagram.h"

namespace ombru {

// Draws the welcome text and asks whether to show the help; a lone "?" opens
// the introductory help (which writes its example into the cast record).
void show_welcome_screen(console::Console& con, core::Cast& cast);

}  // namespace ombru
