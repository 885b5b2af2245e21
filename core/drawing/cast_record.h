// The coin-throw record row both programs show below the figure, with the
// credit banner under it.
#pragma once

#include <string_view>

#include "console/console.h"
#include "core/model/hexagram.h"

namespace core::drawing {

// The program's credit banner on row 25, blank-padded to 79 columns (a
// longer banner is cut there), then the label and the coin-throw record on
// row 24; the cursor stays right after the record.
void show_cast_record(console::Console& con, const core::Cast& cast, std::string_view label, std::string_view banner);

}  // namespace core::drawing
