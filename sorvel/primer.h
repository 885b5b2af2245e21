// The quick-start primer: three pages on the five-element method, then the
// hexagram explainer page with its random example, the notice and the
// disclaimer.
#pragma once

#include "console/console.h"
#include "core/hexagram.h"

namespace sorvel {

// Starts on any screen; returns with the screen cleared. The explainer's
// example overwrites fields of the cast.
void show_primer(console::Console& con, core::Cast& cast);

void show_primer_ideas(console::Console& con);     // the program, Tao, Tai Chi, Yin and Yang
void show_primer_elements(console::Console& con);  // the five elements and how they act
void show_primer_groups(console::Console& con);    // the hexagram groups and ruling lines

}  // namespace sorvel
