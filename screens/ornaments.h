// Ornaments of the title and welcome screens of both programs.
#pragma once

#include <string_view>

#include "console/console.h"

namespace screens {

using console::HALF_BLOCK;  // code page 437 upper half block (223)

// A row of 64 "@", always written with print_text (no end of row).
inline constexpr std::string_view AT_RULE = "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@";
static_assert(AT_RULE.size() == 64);

}  // namespace screens
