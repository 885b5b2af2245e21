// Casting by direct entry of the primary and evolved hexagram numbers.
#pragma once

#include "console/console.h"
#include "core/hexagram.h"

namespace core {

void cast_by_number(console::Console& con, Cast& cast);

}  // namespace core
