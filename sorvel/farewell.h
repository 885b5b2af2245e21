// The closing of the decision program.
#pragma once

#include "console/console.h"

namespace sorvel {

// One of seven closings picked at random.
void show_farewell(console::Console& con);

}  // namespace sorvel
