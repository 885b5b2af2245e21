// The screen after computer throws in ombru: the coin-throw record, so the
// user can cast the same again through real coins.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace ombru {

// Row 10: the head counts of the six throws; ends with the press-ENTER pause.
void show_throw_record_screen(console::Console& con, const core::Cast& cast);

}  // namespace ombru
