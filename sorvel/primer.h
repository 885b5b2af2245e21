// The quick-start primer: three pages on the five-element method. The run
// shows the hexagram explainer page, the notice and the disclaimer after it.
#pragma once

#include "console/console.h"

namespace sorvel {

// Starts on any screen; returns with the screen cleared.
void show_primer(console::Console& con);

void show_primer_ideas(console::Console& con);     // the program, Tao, Tai Chi, Yin and Yang
void show_primer_elements(console::Console& con);  // the five elements and how they act
void show_primer_groups(console::Console& con);    // the hexagram groups and ruling lines

}  // namespace sorvel
