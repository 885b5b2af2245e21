// Casting with real coins: the user types six head counts.
#pragma once

#include "console/console.h"
#include "core/hexagram.h"

namespace core {

void cast_by_hand(console::Console& con, Cast& cast);

}  // namespace core
