// Casting: the method prompt, then real coins, computer throws or direct
// hexagram numbers. Every path leaves the Cast record complete except for
// primary_number and evolved_number, which the figure sets.
#pragma once

#include <string>

#include "console/console.h"
#include "core/hexagram.h"
#include "core/program.h"

namespace core {

void cast_hexagram(console::Console& con, Cast& cast, Program program);
void cast_by_number(console::Console& con, Cast& cast);
void cast_by_hand(console::Console& con, Cast& cast);
void cast_by_computer(console::Console& con, Cast& cast, Program program);

// Six head counts, line 1 first, each digit followed by a blank.
std::string coin_throw_record(const Cast& cast);

}  // namespace core
