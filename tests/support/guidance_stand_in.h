// Stands in for the second guidance page the casting starts on: rows of
// text above the method note, the cursor on row 12.
#pragma once

#include <string>

#include "console/console.h"

namespace testing_support {

inline void guidance_stand_in(console::Console& con) {
  con.clear_screen();
  for (int row = 2; row <= 10; ++row) {
    con.locate(row, 5);
    con.print_text("guidance row " + std::to_string(row));
  }
  con.locate(12, 1);
}

}  // namespace testing_support
