// The decision program from start to end.
#pragma once

#include "console/console.h"

namespace sorvel {

// Title, welcome and help once, then consultations until the user declines,
// then the farewell. Returns with the last screen left as it is.
void run(console::Console& con);

}  // namespace sorvel
