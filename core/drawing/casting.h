// Casting: the method prompt, then real coins, computer throws or direct
// hexagram numbers. Every path leaves the Cast record complete except for
// primary_number and evolved_number, which the figure sets.
#pragma once

#include <string_view>

#include "console/console.h"
#include "core/model/hexagram.h"

namespace core::drawing {

enum class CastMethod {
  Number,    // the hexagram numbers typed in directly
  Coins,     // real coins, the head counts typed in
  Computer,  // computer throws
};

// Runs on the second guidance page: the method note on rows 23-24, naming
// the program (`program_name` in capitals, "OMBRU"), the method prompt on
// row 20, then a cleared screen for the chosen path. Returns the path taken.
CastMethod cast_hexagram(console::Console& con, core::Cast& cast, std::string_view program_name);

}  // namespace core::drawing
