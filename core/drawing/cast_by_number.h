// Casting by direct entry of the primary and evolved hexagram numbers.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace core::drawing {

void cast_by_number(console::Console& con, core::Cast& cast);

}  // namespace core::drawing
