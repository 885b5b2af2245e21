// Screens both programs show alike: the press-ENTER pause, the notice to
// users and the disclaimer (both name OMBRU in either program).
#pragma once

#include "console/console.h"

namespace screens {

// Prompt on row 25 from column 50, then a cleared screen.
void press_enter_pause(console::Console& con);
// Clears the screen, shows the notice, waits for any key; not cleared after.
void show_notice(console::Console& con);
// Clears the screen, shows the disclaimer, then press_enter_pause.
void show_disclaimer(console::Console& con);
// The end of both welcome screens: AT_RULE on row 25, then the help prompt
// on row 22. True when the whole answer is "?".
bool offer_help(console::Console& con);

}  // namespace screens
