// The welcome screen of the decision program.
#pragma once

#include "console/console.h"

namespace sorvel {

// The welcome screen and the offer of help: true for a lone "?".
bool show_welcome_screen(console::Console& con);

}  // namespace sorvel
