// Start-up, the offer of help, the closing question and the farewell of the
// decision program, as whole screens.

#include <string>

#include <gtest/gtest.h>

#include "sorvel/farewell.h"
#include "sorvel/run.h"
#include "tests/sorvel/sorvel_keys.h"
#include "tests/support/farewell_clock.h"
#include "tests/support/golden.h"
#include "tests/support/key_script.h"

using console::Console;
using console::MemoryTerminal;
using key_script::answer;
using key_script::enter;
using key_script::text;
using testing_support::final_snapshot;
using testing_support::picture_row;
using testing_support::run_on;

namespace {

// Three Enters carry the program past the first three waits. The fourth snapshot is the last entry
// of the script, so the next read finds no key and run_on returns 99.
TEST(StartUp, TitleWelcomeAndGuidanceScreens) {
  MemoryTerminal term;
  term.snap("title at start-up").type(enter());
  term.snap("welcome").type(enter());
  term.snap("guidance, first page").type(enter());
  term.snap("guidance, second page with the method prompt");
  EXPECT_EQ(run_on(term, sorvel::run), 99);  // the script ends at the method prompt
  testing_support::expect_golden("sorvel_startup", term.snapshots());
}

TEST(StartUp, OnlyALoneQuestionMarkOpensThePrimer) {
  struct Case {
    std::string answer;
    bool primer;
  };
  // Blanks around the mark are ignored, but any other text beside it leads to the guidance, as
  // does an empty answer.
  const Case cases[] = {{"?", true}, {"  ?  ", true}, {"??", false}, {"? please", false}, {"", false}, {"help", false}};
  for (const Case& c : cases) {
    MemoryTerminal term;
    // The snapshot ends the script, so it keeps whichever screen the answer led to. The run then
    // stops for want of keys in either case, so its status tells nothing.
    term.type(enter().answer(c.answer)).snap("next");
    run_on(term, sorvel::run);
    ASSERT_EQ(term.snapshots().size(), 1u);
    std::string row1 = picture_row(term.snapshots()[0].picture, 1);
    std::string row2 = picture_row(term.snapshots()[0].picture, 2);
    if (c.primer) {
      EXPECT_EQ(row1.substr(0, 19), "      A QUICK START") << "answer '" << c.answer << "'";
    } else {
      EXPECT_EQ(row2.substr(10, 40), "HERE IS HOW YOU CAN CONSULT THE I CHING:") << "answer '" << c.answer << "'";
    }
  }
}

// Runs one consultation of hexagram 1 that ends at the answer prompt, then
// answers the closing question.
TEST(ClosingQuestion, OnlyAnAnswerBeginningWithNEndsTheProgram) {
  struct Case {
    std::string answer;
    bool ends;
  };
  const Case cases[] = {{"n", true}, {"No", true}, {"  never", true}, {"", false}, {"Y", false}, {"maybe", false}};
  for (const Case& c : cases) {
    MemoryTerminal term;
    // Pick 6 closes without waiting for a key and leaves the cursor at a known place. With pick 5
    // the notice would ask for a key that the script does not hold.
    term.set_clock(testing_support::clock_for_farewell(6));
    term.type(sorvel_test::start());
    term.type(sorvel_test::direct_entry(1));
    term.type(answer("1").enter()).type(answer("n"));
    term.snap("closing question").type(answer(c.answer)).snap("after");
    int status = run_on(term, sorvel::run);
    const auto& snaps = term.snapshots();
    // A program that ends does not wait again, so the second snapshot is not taken there. The
    // count of two is checked in the other branch.
    ASSERT_GE(snaps.size(), 1u);
    EXPECT_EQ(picture_row(snaps[0].picture, 19).substr(21, 48), "Would you like to ask another question ? (Y/n): ");
    if (c.ends) {
      EXPECT_EQ(status, 0) << "answer '" << c.answer << "'";
      EXPECT_FALSE(term.exhausted());
      // Pick 6: the cleared screen with one empty row, cursor below it.
      EXPECT_EQ(term.shown().row(), 13);
      EXPECT_EQ(term.shown().column(), 1);
    } else {
      EXPECT_EQ(status, 99) << "answer '" << c.answer << "'";
      ASSERT_EQ(snaps.size(), 2u);
      EXPECT_EQ(picture_row(snaps[1].picture, 2).substr(10, 40), "HERE IS HOW YOU CAN CONSULT THE I CHING:")
          << "answer '" << c.answer << "'";
    }
  }
}

// Calls the farewell directly, without a consultation. The clock acts through seed_random, so
// seeding must come before show_farewell with no other draw between them, or the pick would differ
// from the one clock_for_farewell found.
TEST(Farewell, SevenPicks) {
  std::vector<console::Snapshot> snaps;
  for (int pick = 1; pick <= 7; ++pick) {
    MemoryTerminal term;
    term.set_clock(testing_support::clock_for_farewell(pick));
    if (pick == 5) term.snap("pick 5, the notice waits for a key").type(text(" "));
    EXPECT_EQ(run_on(term,
                     [](Console& con) {
                       con.seed_random();
                       sorvel::show_farewell(con);
                     }),
              0);
    EXPECT_EQ(term.keys_left(), 0u);
    // Pick 5 adds its waiting notice and its final screen, the other picks just their final
    // screen, so the golden file holds eight screens.
    for (const auto& snap : term.snapshots()) snaps.push_back(snap);
    snaps.push_back(final_snapshot(term, "pick " + std::to_string(pick)));
  }
  testing_support::expect_golden("sorvel_farewell", snaps);
}

}  // namespace
