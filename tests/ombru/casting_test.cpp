// Casting in ombru: the record screen after computer throws, and the
// record typed back through real coins casting the same again.

#include "ombru/casting.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/golden.h"
#include "tests/support/guidance_stand_in.h"
#include "tests/support/key_script.h"

using console::Console;
using console::MemoryTerminal;
using core::Cast;
using key_script::answer;
using key_script::enter;
using key_script::text;
using testing_support::final_snapshot;
using testing_support::run_on;

namespace {

Cast cast_with(MemoryTerminal& term) {
  Cast cast;
  int status = run_on(term, [&](Console& con) {
    testing_support::guidance_stand_in(con);
    con.seed_random();
    ombru::cast_hexagram(con, cast);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.keys_left(), 0u);
  return cast;
}

TEST(Casting, ComputerThrowsThenTheRecordScreen) {
  MemoryTerminal term;
  testing_support::type_computer_throws(term);
  // The snapshot is queued ahead of the Enter, so it is taken before that key is used.
  term.snap("record screen").type(enter());
  Cast cast = cast_with(term);
  auto snaps = term.snapshots();
  snaps.push_back(final_snapshot(term, "after the casting"));
  testing_support::expect_golden("casting_computer_ombru", snaps);
  EXPECT_TRUE(core::cast_is_consistent(cast));
}

// Typing the record of computer throws back in through real coins repeats
// the casting exactly.
TEST(Casting, RecordTypedBackThroughRealCoinsGivesTheSameCast) {
  for (int run = 0; run < 200; ++run) {
    MemoryTerminal thrown;
    // 200 clock values from 0 to 19328.87, set before cast_with seeds the generator.
    thrown.set_clock(run * 97.13);
    thrown.type(enter()).type(text("kkkkkk")).type(enter());
    Cast first = cast_with(thrown);

    MemoryTerminal typed;
    typed.type(answer("y"));
    std::string record = core::coin_throw_record(first);
    // Steps by two to skip the blanks: "0 1 2 3 3 0 " is typed as six answers.
    for (std::size_t i = 0; i < record.size(); i += 2) typed.type(answer(record.substr(i, 1)));
    typed.type(enter());
    Cast second = cast_with(typed);

    // A differing line value ends the test here, before the fields derived from it add their own
    // failures.
    ASSERT_EQ(first.primary, second.primary) << "record " << record;
    EXPECT_EQ(first.evolved, second.evolved);
    EXPECT_EQ(first.moving, second.moving);
    EXPECT_EQ(first.moving_count, second.moving_count);
    EXPECT_EQ(first.lower, second.lower);
    EXPECT_EQ(first.upper, second.upper);
    EXPECT_EQ(first.evolved_lower, second.evolved_lower);
    EXPECT_EQ(first.evolved_upper, second.evolved_upper);
  }
}

}  // namespace
