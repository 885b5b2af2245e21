// Text written into a screen model from a cell on, as the programs' own
// printing would put it there (the cursor is left after it).
#pragma once

#include <string_view>

#include "console/screen.h"

namespace test_support {

inline void write_at(console::Screen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  for (char c : text) screen.put_char(static_cast<unsigned char>(c));
}

}  // namespace test_support
