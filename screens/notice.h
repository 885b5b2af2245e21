// The notice to users, shown alike by both programs (it names OMBRU in
// either program).
#pragma once

#include "console/console.h"

namespace screens {

// Clears the screen, shows the notice, waits for any key; not cleared after.
void show_notice(console::Console& con);

}  // namespace screens
