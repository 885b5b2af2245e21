// Page 2 of the quick-start primer: the five elements and how they act.
#pragma once

#include "console/console.h"

namespace sorvel {

// Follows page 1's pause on the cleared screen; ends with the pause.
void show_primer_elements(console::Console& con);

}  // namespace sorvel
