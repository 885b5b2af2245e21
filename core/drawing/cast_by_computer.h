// Casting by computer throws: one line per key press.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace core::drawing {

void cast_by_computer(console::Console& con, core::Cast& cast);

}  // namespace core::drawing
