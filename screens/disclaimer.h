// The disclaimer, shown alike by both programs (it names Ombru in either
// program).
#pragma once

#include "console/console.h"

namespace screens {

// Clears the screen, shows the disclaimer, then press_enter_pause.
void show_disclaimer(console::Console& con);

}  // namespace screens
