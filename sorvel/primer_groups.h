// Page 3 of the quick-start primer: the hexagram groups and ruling lines.
#pragma once

#include "console/console.h"

namespace sorvel {

// Follows page 2's pause on the cleared screen; ends with the pause.
void show_primer_groups(console::Console& con);

}  // namespace sorvel
