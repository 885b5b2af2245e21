// Page 1 of the quick-start primer: the program, Tao, Tai Chi, Yin and Yang.
#pragma once

#include "console/console.h"

namespace sorvel {

// Clears the screen; ends with the pause.
void show_primer_ideas(console::Console& con);

}  // namespace sorvel
