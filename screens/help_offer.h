// The end of both welcome screens: the offer of more help.
#pragma once

#include "console/console.h"

namespace screens {

// AT_RULE on row 25, then the help prompt on row 22. True when the whole
// answer is "?".
bool offer_help(console::Console& con);

}  // namespace screens
