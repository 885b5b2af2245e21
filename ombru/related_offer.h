// The offer of related hexagrams after the commentary screen.
#pragma once

#include "console/console.h"
#include "core/model/hexagram.h"

namespace ombru {

// Asks on row 24 from column 45 and shows the nuclear, opposite and (when
// more than one line moves) single-line variant screens unless the answer
// begins with N; returns with the screen cleared. The variant screens
// overwrite the evolved side of the cast record.
void offer_related_hexagrams(console::Console& con, core::Cast& cast);

}  // namespace ombru
