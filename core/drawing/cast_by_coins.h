// Casting with real coins: the user types six head counts.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace core::drawing {

void cast_by_coins(console::Console& con, core::Cast& cast);

}  // namespace core::drawing
