// The two pages of question guidance that open every consultation.
#pragma once

#include "console/console.h"

namespace ombru {

// Returns with the second page on the screen and the cursor on row 12,
// column 1: the casting continues on that page.
void show_guidance_screen(console::Console& con);

}  // namespace ombru
