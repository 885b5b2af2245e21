// The last help page of both programs: what a hexagram is, with a random
// example. Each program's run shows the notice and the disclaimer after it.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace core::drawing {

// Starts on a cleared screen; returns after the key that ends the page,
// with the page still on the screen.
void show_hexagram_explainer(console::Console& con, core::Cast& cast);

}  // namespace core::drawing
