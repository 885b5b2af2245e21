// Casting by computer throws: one line per key press.
#pragma once

#include "console/console.h"
#include "core/hexagram.h"

namespace core {

void cast_by_computer(console::Console& con, Cast& cast);

}  // namespace core
