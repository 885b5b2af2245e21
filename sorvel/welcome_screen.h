// The welcome screen of the decision program.
#pragma once

#include "console/console.h"
#include "core/hexagram.h"

namespace sorvel {

// The welcome screen and the offer of help; "?" opens the primer, which
// writes its example hexagram into the cast.
void show_welcome_screen(console::Console& con, core::Cast& cast);

}  // namespace sorvel
