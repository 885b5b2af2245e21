// The pause, the notice and the disclaimer as whole screens, and the
// farewell pick both programs draw.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "screens/disclaimer.h"
#include "screens/farewell_pick.h"
#include "screens/notice.h"
#include "screens/press_enter_pause.h"
#include "tests/support/farewell_clock.h"
#include "tests/support/golden.h"
#include "tests/support/key_script.h"

using console::Console;
using console::MemoryTerminal;
using key_script::answer;
using key_script::enter;
using key_script::text;
using testing_support::final_snapshot;
using testing_support::run_on;

namespace {

void page_of_text(Console& con) {
  for (int row = 1; row <= 24; ++row) {
    con.locate(row, 1);
    con.print_text("text on row " + std::to_string(row));
  }
}

TEST(SharedScreens, PauseWithTypedAnswerAndWithAComma) {
  MemoryTerminal term;
  term.snap("pause").type(text("ignored text"));
  term.snap("pause with typed text").type(enter());
  term.snap("second pause").type(answer("a,b"));
  term.snap("pause after a comma").type(enter());
  int status = run_on(term, [](Console& con) {
    page_of_text(con);
    screens::press_enter_pause(con);
    EXPECT_EQ(con.screen().row(), 1);
    EXPECT_EQ(con.screen().column(), 1);
    page_of_text(con);
    screens::press_enter_pause(con);
  });
  EXPECT_EQ(status, 0);
  auto snaps = term.snapshots();
  snaps.push_back(final_snapshot(term, "after the pause"));
  testing_support::expect_golden("shared_pause", snaps);
}

TEST(SharedScreens, NoticeEndsOnAnyKeyAndStaysOnScreen) {
  for (console::Key key : {console::Key::character(' '), console::Key::of(console::KeyKind::Other),
                           console::Key::of(console::KeyKind::Enter)}) {
    MemoryTerminal term;
    term.snap("notice").press(key);
    run_on(term, [](Console& con) {
      page_of_text(con);
      screens::show_notice(con);
    });
    EXPECT_EQ(term.keys_left(), 0u);
    auto snaps = term.snapshots();
    snaps.push_back(final_snapshot(term, "after the key"));
    testing_support::expect_golden("shared_notice", snaps);
  }
}

TEST(SharedScreens, DisclaimerThenAClearedScreen) {
  MemoryTerminal term;
  term.snap("disclaimer").type(enter());
  run_on(term, [](Console& con) {
    page_of_text(con);
    screens::show_disclaimer(con);
  });
  auto snaps = term.snapshots();
  snaps.push_back(final_snapshot(term, "after the disclaimer"));
  testing_support::expect_golden("shared_disclaimer", snaps);
}

// Pick k takes the random numbers from (k - 1) / 7 up to k / 7: a console
// and its twin with the same seed, one drawing picks and the other the bare
// numbers, agree draw by draw, and every pick comes up.
TEST(FarewellPick, EachSeventhOfTheRandomRangeIsOnePick) {
  MemoryTerminal term;
  term.set_clock(43210.98);
  Console picker(term);
  Console twin(term);
  picker.seed_random();
  twin.seed_random();
  int seen[8] = {};
  for (int draw = 0; draw < 700; ++draw) {
    int pick = screens::draw_farewell_pick(picker);
    double number = twin.random_unit();
    ASSERT_GE(pick, 1);
    ASSERT_LE(pick, 7);
    EXPECT_GE(number, (pick - 1) / 7.0) << "draw " << draw;
    EXPECT_LT(number, pick / 7.0) << "draw " << draw;
    ++seen[pick];
  }
  for (int pick = 1; pick <= 7; ++pick) EXPECT_GT(seen[pick], 50) << "pick " << pick;
}

// The tests' search for a clock that gives a chosen farewell ends with a
// message instead of looping.
TEST(FarewellPick, ClockSearchRefusesAPickThatNeverComesUp) {
  for (int pick : {0, 8}) {
    try {
      testing_support::clock_for_farewell(pick);
      ADD_FAILURE() << "pick " << pick << " found a clock";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), ("no time of day gives farewell pick " + std::to_string(pick)).c_str());
    }
  }
}

}  // namespace
