// The screens around the consultations of the decision program: title,
// welcome, question guidance, the closing question and the farewell.
#pragma once


#include "console/console.h"
#include "core/hexagram.h"

namespace sorvel {

// Clears the screen and draws the title with the hexagram figure; the cursor
// ends on row 17, column 1. Does not wait.
void show_title_screen(console::Console& con);
// The title at start-up: the copyright, rights and version rows, then waits
// for Enter.
void show_start_title(console::Console& con);
// The welcome screen and the offer of help; "?" opens the primer, which
// writes its example hexagram into the cast.
void show_welcome_screen(console::Console& con, core::Cast& cast);
// The two guidance pages; the second stays on the screen with the cursor on
// row 14, column 1, where the casting continues.
void show_guidance_screen(console::Console& con);
// The title again with the closing question; false when the user declines.
bool ask_another_question(console::Console& con);
// One of seven closings picked at random.
void show_farewell(console::Console& con);

}  // namespace sorvel
