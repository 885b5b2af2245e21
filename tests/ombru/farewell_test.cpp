// The farewell: what each of the seven picks leaves on the screen.

#include "ombru/farewell.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/farewell_clock.h"
#include "tests/support/golden.h"
#include "tests/support/key_script.h"

using console::Console;
using console::MemoryTerminal;
using key_script::text;
using testing_support::picture_row;
using testing_support::run_on;

namespace {

// Runs the farewell once for each pick from 1 to 7 on an in-memory terminal and compares what is
// left on the 80 by 25 screen. The clock is set for the wanted pick before the run, and one space
// is queued, so the count of unused keys tells whether the farewell waited. Picks 1 to 4 leave a
// saying, 5 a notice, and 6 and 7 an empty screen.
const std::string BLANK_ROW(80, ' ');

struct Saying {
  const char* first;
  const char* second;
};
const Saying Sayings[4] = {
    {"Those who know  don't talk", "Those who talk  don't know"},
    {"Truth has no name, just an address.", "It's:  c/- Your Heart"},
    {"Life is full of surprise", "Even when you have asked the I Ching .. twice"},
    {"What we see is not nature itself", "but only a reflection of our way of seeing."},
};

std::string padded(std::string_view text) {
  std::string row(text);
  row.resize(80, ' ');
  return row;
}

TEST(Farewell, EveryPickLeavesItsScreen) {
  for (int pick = 1; pick <= 7; ++pick) {
    SCOPED_TRACE(::testing::Message() << "pick " << pick);
    MemoryTerminal term;
    term.set_clock(testing_support::clock_for_farewell(pick));
    term.snap("waiting").type(text(" "));
    int status = run_on(term, [](Console& con) {
      // Text already on the screen makes the row checks fail if the farewell does not clear it.
      con.print_line("left over from the screen before");
      con.seed_random();
      ombru::show_farewell(con);
    });
    EXPECT_EQ(status, 0);
    std::string picture = console::screen_picture(term.shown());
    if (pick <= 4) {
      // Picks count from 1 and the table from 0, so pick 4 reads Sayings[3].
      const Saying& saying = Sayings[pick - 1];
      for (int row = 1; row <= 25; ++row) {
        std::string expected = row == 12 ? padded(saying.first) : row == 13 ? padded(saying.second) : BLANK_ROW;
        EXPECT_EQ(picture_row(picture, row), expected) << "row " << row;
      }
      EXPECT_NE(picture.find("cursor 14,1"), std::string::npos);
      EXPECT_EQ(term.keys_left(), 1u);  // no key wait
    } else if (pick == 5) {
      // The notice waits for a key; the program ends only after it.
      ASSERT_EQ(term.snapshots().size(), 1u);
      EXPECT_EQ(picture_row(picture, 3).substr(25, 24), "NOTICE TO USERS OF OMBRU");
      // The picture at the wait equals the final one, so the key press changes nothing on the
      // screen.
      EXPECT_EQ(term.snapshots()[0].picture, picture);
      EXPECT_EQ(term.keys_left(), 0u);
    } else {
      for (int row = 1; row <= 25; ++row) EXPECT_EQ(picture_row(picture, row), BLANK_ROW) << "row " << row;
      EXPECT_NE(picture.find("cursor 13,1"), std::string::npos);
      EXPECT_EQ(term.keys_left(), 1u);
    }
  }
}

}  // namespace
