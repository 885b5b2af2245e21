// The blocks both programs show below the figure: the no-moving-lines note
// and the coin-throw record row with the credit banner under it.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "core/hexagram.h"

namespace core {

// Called only when no line moves: the note's three rows, then the rows the
// program adds below it (each written with print_line).
void show_no_moving_note(console::Console& con, std::span<const std::string_view> closing_rows);

// The program's credit banner on row 25, blank-padded to 79 columns (a
// longer banner is cut there), then the label and the coin-throw record on
// row 24; the cursor stays right after the record.
void show_cast_record(console::Console& con, const Cast& cast, std::string_view label, std::string_view banner);

}  // namespace core
