// The question guidance of the decision program.
#pragma once

#include "console/console.h"

namespace sorvel {

// The two guidance pages; the second stays on the screen with the cursor on
// row 14, column 1, where the casting continues.
void show_guidance_screen(console::Console& con);

}  // namespace sorvel
