// The page that ends the analysis after layer 1 when no line moves.
#pragma once

#include "console/console.h"

namespace sorvel {

// Below layer 1's cleared screen: the note and the pause.
void show_no_moving_lines(console::Console& con);

}  // namespace sorvel
