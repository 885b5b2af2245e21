// The pause, the notice and the disclaimer as whole screens.

#include <gtest/gtest.h>

#include "tests/support/golden.h"
#include "screens/shared_screens.h"

using console::Console;
using console::MemoryTerminal;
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
  term.snap("pause").type("ignored text");
  term.snap("pause with typed text").type("\r");
  term.snap("second pause").type("a,b\r");
  term.snap("pause after a comma").type("\r");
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
  term.snap("disclaimer").type("\r");
  run_on(term, [](Console& con) {
    page_of_text(con);
    screens::show_disclaimer(con);
  });
  auto snaps = term.snapshots();
  snaps.push_back(final_snapshot(term, "after the disclaimer"));
  testing_support::expect_golden("shared_disclaimer", snaps);
}

}  // namespace
