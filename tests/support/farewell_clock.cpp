/*
 * Tries the times of day in order from midnight, seeding a fresh console at each, until the first
 * draw gives the wanted farewell.
 */
#include "tests/support/farewell_clock.h"

#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/memory_terminal.h"
#include "screens/farewell_pick.h"

namespace testing_support {
namespace {
constexpr int HUNDREDTHS_A_DAY = 24 * 60 * 60 * 100;
}  // namespace

double clock_for_farewell(int pick) {
  // A pick out of range goes straight to the throw, without trying 8,640,000 clock values.
  if (pick >= 1 && pick <= screens::FAREWELL_PICKS) {
    for (int hundredths = 0; hundredths < HUNDREDTHS_A_DAY; ++hundredths) {
      double clock = hundredths / 100.0;
      console::MemoryTerminal term;
      term.set_clock(clock);
      console::Console con(term);
      con.seed_random();
      if (screens::draw_farewell_pick(con) == pick) return clock;
    }
  }
  throw std::runtime_error("no time of day gives farewell pick " + std::to_string(pick));
}

}  // namespace testing_support
