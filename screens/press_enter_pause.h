// The pause both programs make between pages.
#pragma once

#include "console/console.h"

namespace screens {

// Prompt on row 25 from column 50, then a cleared screen.
void press_enter_pause(console::Console& con);

}  // namespace screens
