// Stands in for the second guidance page the casting starts on: rows of
// text above the method note, the cursor on row 12; and the keys of one
// casting by computer throws from that page.
#pragma once

#include <string>

#include "console/console.h"
#include "console/memory_terminal.h"
#include "tests/support/key_script.h"

namespace testing_support {

inline void guidance_stand_in(console::Console& con) {
  con.clear_screen();
  for (int row = 2; row <= 10; ++row) {
    con.locate(row, 5);
    con.print_text("guidance row " + std::to_string(row));
  }
  con.locate(12, 1);
}

// Enter at the method prompt, then six throws, one key each, at a fixed
// clock so the throws come out the same every run.
inline void type_computer_throws(console::MemoryTerminal& term) {
  term.set_clock(30000.25);
  using key_script::text;
  term.snap("method prompt").type(key_script::enter());
  term.snap("first throw").type(text("a"));
  term.type(text("bcde"));
  term.snap("sixth throw").type(text(" "));
}

}  // namespace testing_support
