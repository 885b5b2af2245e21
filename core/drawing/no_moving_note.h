// The note both programs show below the figure when no line moves.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

namespace core::drawing {

// Called only when no line moves: the note's three rows, then the rows the
// program adds below it (each written with print_line).
void show_no_moving_note(console::Console& con, std::span<const std::string_view> closing_rows);

}  // namespace core::drawing
