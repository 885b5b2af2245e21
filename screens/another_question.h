// The closing question of a consultation, asked alike by both programs
// over their title screen.
#pragma once

#include "console/console.h"

namespace screens {

// Draws the program's title screen, then asks on row 19 from `column`;
// false when the answer begins with N.
bool ask_another_question(console::Console& con, void (*show_title_screen)(console::Console&), int column);

}  // namespace screens
