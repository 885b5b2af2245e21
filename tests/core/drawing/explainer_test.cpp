// The hexagram explainer page, and the notice and disclaimer that follow it
// in both programs.

#include "core/drawing/explainer.h"

#include <set>

#include <gtest/gtest.h>

#include "screens/disclaimer.h"
#include "screens/notice.h"
#include "tests/support/golden.h"
#include "tests/support/key_script.h"

using console::Console;
using console::MemoryTerminal;
using key_script::enter;
using key_script::text;
using testing_support::run_on;

namespace {

// Runs the explainer page on a MemoryTerminal, first together with the notice and disclaimer
// against stored screens, then alone to check the example Cast it fills. The clock is set before
// seed_random, so a run can be repeated exactly. Later tests vary that clock to see which lines
// change, or leave out the seeding to count the random numbers the page uses.
TEST(Explainer, PageNoticeAndDisclaimer) {
  MemoryTerminal term;
  term.set_clock(45296.78);
  term.snap("explainer page").type(text(" "));
  term.snap("notice").press(console::Key::of(console::KeyKind::Other));
  term.snap("disclaimer").type(enter());
  core::Cast cast;
  int status = run_on(term, [&](Console& con) {
    con.seed_random();
    core::drawing::show_hexagram_explainer(con, cast);
    screens::show_notice(con);
    screens::show_disclaimer(con);
    EXPECT_EQ(con.screen().row(), 1);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.keys_left(), 0u);
  auto snaps = term.snapshots();
  snaps.push_back(testing_support::final_snapshot(term, "after the disclaimer"));
  testing_support::expect_golden("explainer", snaps);
}

TEST(Explainer, LineTwoIsSixLineFourIsNineTheRestVary) {
  std::set<int> seen[7];
  for (int run = 0; run < 60; ++run) {
    MemoryTerminal term;
    term.set_clock(run * 11.11);
    term.type(text("k"));
    core::Cast cast;
    run_on(term, [&](Console& con) {
      con.seed_random();
      core::drawing::show_hexagram_explainer(con, cast);
    });
    ASSERT_EQ(term.keys_left(), 0u);
    for (std::size_t line = 1; line <= 6; ++line) {
      seen[line].insert(cast.primary[line]);
      // Odd values are yang: 7 and 9 give 1, 6 and 8 give 0.
      EXPECT_EQ(cast.primary_yang[line], cast.primary[line] % 2);
    }
    EXPECT_EQ(cast.lower, core::trigram_index(cast.primary_yang[1], cast.primary_yang[2], cast.primary_yang[3]));
    EXPECT_EQ(cast.upper, core::trigram_index(cast.primary_yang[4], cast.primary_yang[5], cast.primary_yang[6]));
  }
  EXPECT_EQ(seen[2], (std::set<int>{6}));
  EXPECT_EQ(seen[4], (std::set<int>{9}));
  for (std::size_t line : {1u, 3u, 5u, 6u}) EXPECT_EQ(seen[line], (std::set<int>{6, 7, 8, 9})) << "line " << line;
}

// Neither console is seeded, so both start the same sequence. The page uses six numbers, which
// makes the next one the seventh, and the loop keeps its seventh too. If the two fixed lines
// skipped their draws, after_page would be the fifth number and later random results would shift.
TEST(Explainer, SixDrawsAreMadeEvenForTheFixedLines) {
  MemoryTerminal term;
  term.type(text("k"));
  core::Cast cast;
  double after_page = 0;
  double expected = 0;
  run_on(term, [&](Console& con) {
    core::drawing::show_hexagram_explainer(con, cast);
    after_page = con.random_unit();
  });
  MemoryTerminal plain;
  Console reference(plain);
  for (int i = 0; i < 7; ++i) expected = reference.random_unit();
  EXPECT_EQ(after_page, expected);
}

}  // namespace
