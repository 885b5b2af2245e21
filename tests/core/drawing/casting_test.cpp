// The three casting paths from key scripts, with whole screens at every
// wait, the path each method answer takes and the Cast record it leaves.

#include "core/drawing/casting.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/golden.h"
#include "tests/support/guidance_stand_in.h"
#include "tests/support/key_script.h"

using console::Console;
using console::MemoryTerminal;
using core::Cast;
using core::drawing::CastMethod;
using key_script::answer;
using key_script::enter;
using testing_support::expect_golden;
using testing_support::final_snapshot;
using testing_support::run_on;

namespace {

// Plays typed answers from a MemoryTerminal into cast_hexagram and checks the Cast it fills, the
// method it returns and, in some tests, the screens. A test queues its keys and snapshots first,
// then calls cast_with, and only then collects the snapshots. cast_with seeds the random numbers
// before casting and expects status 0 with no key left over, so a script that is too long for its
// path fails even if the record looks right.
Cast cast_with(MemoryTerminal& term, std::string_view program_name = "OMBRU", CastMethod* method = nullptr) {
  Cast cast;
  int status = run_on(term, [&](Console& con) {
    testing_support::guidance_stand_in(con);
    con.seed_random();
    CastMethod taken = core::drawing::cast_hexagram(con, cast, program_name);
    if (method != nullptr) *method = taken;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.keys_left(), 0u);
  return cast;
}

std::array<int, 6> primaries(const Cast& c) {
  return {c.primary[1], c.primary[2], c.primary[3], c.primary[4], c.primary[5], c.primary[6]};
}

// Hexagram numbers run from 1 to 64: 0, letters and 65 bring the primary prompt back until 11 is
// taken. The evolved prompt refuses 70, and a bare Enter there means no evolved hexagram.
TEST(Casting, DirectEntryWithRangeErrorsAndRedo) {
  MemoryTerminal term;
  term.snap("method prompt").type(answer("x"));
  term.snap("primary prompt").type(answer("0"));
  term.snap("primary after 0").type(answer("abc"));
  term.snap("primary after letters").type(answer("65"));
  term.snap("primary after 65").type(answer("11"));
  term.snap("evolved prompt").type(answer("70"));
  term.snap("evolved after 70").type(enter());
  Cast cast = cast_with(term);
  auto snaps = term.snapshots();
  snaps.push_back(final_snapshot(term, "after the evolved answer"));
  expect_golden("casting_direct", snaps);

  EXPECT_EQ(primaries(cast), (std::array<int, 6>{7, 7, 7, 8, 8, 8}));
  // Three yang lines make trigram 7 and three yin lines make 0.
  EXPECT_EQ(cast.lower, 7);
  EXPECT_EQ(cast.upper, 0);
  EXPECT_EQ(cast.has_moving, 0);
  EXPECT_TRUE(core::cast_is_consistent(cast, true));
}

TEST(Casting, DirectEntryDerivesMovingLines) {
  struct Case {
    const char* keys;
    std::array<int, 6> primary;
    std::array<int, 6> evolved;
    int moving_count;
  };
  const Case cases[] = {
      {"1\r2\r", {9, 9, 9, 9, 9, 9}, {8, 8, 8, 8, 8, 8}, 6},
      {"24\r2\r", {9, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8}, 1},
      {"11\r11\r", {7, 7, 7, 8, 8, 8}, {7, 7, 7, 8, 8, 8}, 0},
      {"63\r64\r", {9, 6, 9, 6, 9, 6}, {8, 7, 8, 7, 8, 7}, 6},
      {"-5\r 2 \r0\r", {8, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    MemoryTerminal term;
    term.type(answer("X")).type(c.keys);
    Cast cast = cast_with(term, "SORVEL");
    EXPECT_EQ(primaries(cast), c.primary);
    EXPECT_EQ(cast.moving_count, c.moving_count);
    EXPECT_EQ(cast.has_moving, c.moving_count > 0 ? 1 : 0);
    std::string keys = c.keys;
    // The leading return makes sure the whole last answer is 0, not a number ending in 0. The keys
    // need at least three characters, or substr would throw.
    bool no_evolved = keys.substr(keys.size() - 3) == "\r0\r";
    // Without an evolved hexagram the table's evolved column is only a filler and is not compared.
    if (!no_evolved) {
      std::array<int, 6> evolved{cast.evolved[1], cast.evolved[2], cast.evolved[3],
                                 cast.evolved[4], cast.evolved[5], cast.evolved[6]};
      EXPECT_EQ(evolved, c.evolved);
    }
    EXPECT_TRUE(core::cast_is_consistent(cast, no_evolved));
  }
}

TEST(Casting, RealCoinsWithRangeErrorRedoAndCorrection) {
  MemoryTerminal term;
  term.snap("method prompt").type(answer("yes"));
  term.snap("line 1").type(answer("4"));
  term.snap("line 1 after 4").type(answer("-1"));
  term.snap("line 1 after -1").type(answer("3"));
  term.snap("line 2").type(answer("two"));
  term.snap("line 2 after letters").type(answer("2").answer("1").answer("0").enter().answer("3"));
  term.snap("correction prompt").type(answer("y"));
  term.snap("line 1 again").type(answer("1").answer("1").answer("1").answer("1").answer("1"));
  term.snap("line 6 again").type(answer("3"));
  term.snap("correction prompt again").type(answer("n"));
  Cast cast = cast_with(term);
  auto snaps = term.snapshots();
  snaps.push_back(final_snapshot(term, "after the correction answer"));
  expect_golden("casting_coins", snaps);

  EXPECT_EQ(primaries(cast), (std::array<int, 6>{7, 7, 7, 7, 7, 9}));
  EXPECT_EQ(cast.moving_count, 1);  // counted again from 0 after the correction
  EXPECT_TRUE(core::cast_is_consistent(cast));
}

// The method note names the program it is given; ombru's record screen
// after the throws is tested with ombru.
TEST(Casting, ComputerThrows) {
  MemoryTerminal term;
  testing_support::type_computer_throws(term);
  Cast cast = cast_with(term, "SORVEL");
  auto snaps = term.snapshots();
  snaps.push_back(final_snapshot(term, "after the casting"));
  expect_golden("casting_computer_sorvel", snaps);
  // No line values are listed here, only that the parts of the record agree with one another.
  EXPECT_TRUE(core::cast_is_consistent(cast));
}

// The first letter decides, in either case: x for numbers, y for coins. Anything else, an empty
// answer included, takes the computer's throws; "maybe" does so although it contains a y.
TEST(Casting, MethodAnswerChoosesThePath) {
  struct Case {
    const char* method;
    const char* rest;
    CastMethod path;
  };
  // Each rest only works on its path: numbers for direct entry, head
  // counts and a correction answer for coins, six keys for throws.
  for (Case c : {Case{"x", "5\r\r", CastMethod::Number}, Case{"X-ray", "5\r\r", CastMethod::Number},
                 Case{"y", "1\r1\r1\r1\r1\r1\r\r", CastMethod::Coins},
                 Case{"Yes", "1\r1\r1\r1\r1\r1\r\r", CastMethod::Coins}, Case{"", "abcdef", CastMethod::Computer},
                 Case{"n", "abcdef", CastMethod::Computer}, Case{"maybe", "abcdef", CastMethod::Computer}}) {
    SCOPED_TRACE(c.method);
    MemoryTerminal term;
    term.type(answer(std::string(c.method))).type(c.rest);
    CastMethod taken{};
    Cast cast = cast_with(term, "OMBRU", &taken);
    EXPECT_EQ(taken, c.path);
    // The number scripts end in an empty evolved answer, so the check is told that no evolved
    // hexagram exists; the other paths are checked in full.
    EXPECT_TRUE(core::cast_is_consistent(cast, c.path == CastMethod::Number));
  }
}

// The four values are expected equally often, unlike real coins, where 7 and 8 are three times as
// likely as 6 and 9. 400 runs of 6 lines give 2400 values, so 600 of each; coin odds would give
// about 300 and 900, far outside the margin of 90.
TEST(Casting, ComputerThrowsComeOutEquallyOften) {
  int counts[10] = {};
  for (int run = 0; run < 400; ++run) {
    MemoryTerminal term;
    // A clock of its own gives each run another seed; with one seed the 400 runs would repeat the
    // same six lines.
    term.set_clock(run * 13.37);
    term.type(enter().text("kkkkkk"));
    Cast cast = cast_with(term, "SORVEL");
    for (std::size_t line = 1; line <= 6; ++line) counts[cast.primary[line]]++;
  }
  for (int v = 6; v <= 9; ++v) EXPECT_NEAR(counts[v], 600, 90) << "value " << v;
}

}  // namespace
