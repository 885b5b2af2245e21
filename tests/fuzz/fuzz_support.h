// Shared pieces of the fuzz targets: a terminal that takes the bytes as
// typed keys, decoded as the real terminal decodes them (editing keys are
// their escape sequences), and checks the screen every time the program
// presents it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "console/memory_terminal.h"

namespace fuzz {

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// Only blanks, printable ASCII and the half block ever reach the screen,
// and the cursor never leaves the grid.
inline void check_screen(const console::Screen& screen) {
  if (screen.row() < 1 || screen.row() > console::ROWS) fail("cursor row outside the grid");
  if (screen.column() < 1 || screen.column() > console::COLUMNS) fail("cursor column outside the grid");
  if (screen.pending_wrap() && screen.column() != console::COLUMNS) fail("deferred wrap away from column 80");
  for (int row = 1; row <= console::ROWS; ++row) {
    for (int column = 1; column <= console::COLUMNS; ++column) {
      unsigned char code = screen.cell(row, column);
      if ((code < 32 || code > 126) && code != console::HALF_BLOCK_CODE)
        fail("a cell holds a code the programs never print");
    }
  }
}

class CheckingTerminal : public console::MemoryTerminal {
 public:
  CheckingTerminal(const std::uint8_t* data, std::size_t size) {
    type(std::string_view(reinterpret_cast<const char*>(data), size));
  }
  void present(const console::Screen& screen) override {
    check_screen(screen);
    MemoryTerminal::present(screen);
  }
};

}  // namespace fuzz

namespace fuzz {

// A whole program driven by an arbitrary key stream. The checking terminal
// looks at every screen the program presents; the program must keep asking
// for keys until they run out, or end by one of its ways out.
inline int run_program(const std::uint8_t* data, std::size_t size, void (*program)(console::Console&)) {
  if (size == 0) return 0;
  CheckingTerminal term(data + 1, size - 1);
  term.set_clock(data[0] * 321.09);
  console::Console con(term);
  int status = 0;
  try {
    program(con);
  } catch (const console::ProgramExit& exit) {
    status = exit.status;
  }
  if (status != 0 && status != 99 && status != 130) fail("program ended with an unexpected status");
  if (status == 99 && !term.exhausted()) fail("program ended before the keys ran out");
  return 0;
}

}  // namespace fuzz
