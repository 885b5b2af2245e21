// The consultation program from start to farewell, on a given console.
#pragma once

#include "console/console.h"

namespace ombru {

void run(console::Console& con);

// The title screen with the closing question; true to consult again.
bool ask_another_question(console::Console& con);

}  // namespace ombru
