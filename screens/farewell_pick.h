// The random choice both programs make for their farewell.
#pragma once

#include "console/console.h"

namespace screens {

// Picks 1 to 4 are the program's sayings, 5 the notice screen, 6 and 7 an
// empty row.
inline constexpr int FAREWELL_PICKS = 7;

// Draws one random number and turns it into a pick from 1 to FAREWELL_PICKS,
// each with the same chance.
int draw_farewell_pick(console::Console& con);

}  // namespace screens
