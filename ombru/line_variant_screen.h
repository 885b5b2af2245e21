// The single-line variants: the hexagram that changing only one moving line
// gives, one after another for each moving line.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace ombru {

// Shown when more than one line moves; each variant ends with the pause.
// Each variant overwrites the evolved side of the cast record.
void show_line_variant_screens(console::Console& con, core::Cast& cast);

}  // namespace ombru
