// Casting in ombru: the shared casting dialogs, and after computer throws a
// screen with the coin-throw record, so the user can cast the same again.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace ombru {

// Runs on the second guidance page; returns with the screen cleared.
void cast_hexagram(console::Console& con, core::Cast& cast);

}  // namespace ombru
