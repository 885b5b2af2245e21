// Commentary blocks and the commentary part of the consultation screen.
#pragma once

#include <string_view>

#include "console/console.h"
#include "core/model/hexagram.h"

namespace ombru {

enum class CommentaryForm {
  Plain,  // heading "COMMENTARY FOR HEXAGRAM " and the number
  Colon,  // the same heading followed by ":"
};

// One line (1 to 5) of the commentary of a hexagram (1 to 64), 80 characters.
std::string_view commentary_line(int hexagram, int line);

// The heading row and the five lines at the cursor: six rows.
void show_commentary(console::Console& con, int hexagram, CommentaryForm form);

// Below the figure, from row 10: the primary block, then the evolved block
// or the no-moving-lines note, then the coin-throw record on rows 24-25.
void show_commentary_screen(console::Console& con, const core::Cast& cast);

}  // namespace ombru
