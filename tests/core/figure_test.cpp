// The figure screen with the blocks below it, as whole screens.

#include <gtest/gtest.h>

#include <array>

#include "core/figure.h"
#include "tests/support/golden.h"

using console::Console;
using console::MemoryTerminal;
using core::Cast;
using core::Program;
using testing_support::final_snapshot;
using testing_support::run_on;

namespace {

Cast cast_of(std::array<int, 6> values) {
  Cast cast;
  core::reset_cast(cast);
  for (int line = 1; line <= 6; ++line)
    core::record_line(cast, line, static_cast<core::LineValue>(values[static_cast<std::size_t>(line - 1)]));
  core::compute_trigrams(cast);
  return cast;
}

console::Snapshot draw(const char* name, Cast& cast, Program program, core::RulingMarks marks = {}) {
  MemoryTerminal term;
  run_on(term, [&](Console& con) {
    // Old text on row 20 makes the picture depend on how show_figure treats a screen already in
    // use.
    con.locate(20, 1);
    con.print_text("left over from the screen before");
    core::show_figure(con, cast, marks);
    EXPECT_EQ(con.screen().row(), 10);
    EXPECT_EQ(con.screen().column(), 1);
    // The note belongs to casts without a moving line; with one, the record block follows the
    // figure directly.
    if (cast.has_moving == 0) core::show_no_moving_note(con, program);
    core::show_cast_record(con, cast, program == Program::Ombru ? "Coin-throw result: " : "Record your coin-throw result: ",
                           program);
  });
  return final_snapshot(term, name);
}

TEST(Figure, WholeScreens) {
  Cast still = cast_of({7, 7, 7, 7, 7, 7});
  Cast one = cast_of({9, 7, 7, 7, 7, 7});
  Cast six = cast_of({9, 6, 9, 6, 9, 6});
  Cast still_sorvel = cast_of({8, 7, 8, 8, 7, 8});
  Cast marked = cast_of({9, 7, 7, 7, 7, 7});
  std::vector<console::Snapshot> snaps = {
      draw("no moving line, ombru", still, Program::Ombru),
      draw("one moving line", one, Program::Ombru),
      draw("six moving lines", six, Program::Ombru),
      draw("no moving line, sorvel", still_sorvel, Program::Sorvel, {5, 0}),
      draw("ruling lines marked", marked, Program::Sorvel, {6, 1}),
  };
  testing_support::expect_golden("figure", snaps);

  EXPECT_EQ(still.primary_number, 1);
  EXPECT_EQ(still.evolved_number, core::NO_EVOLVED);
  EXPECT_EQ(one.primary_number, 1);
  EXPECT_EQ(one.evolved_number, 44);
  EXPECT_EQ(six.primary_number, 63);
  // All six lines move, so Fire below Water (63) turns into Water below Fire (64).
  EXPECT_EQ(six.evolved_number, 64);
}

TEST(Figure, EvolvedNumberIsResetWhenTheNextCastHasNoMovingLine) {
  Cast cast = cast_of({6, 7, 7, 7, 7, 7});
  MemoryTerminal term;
  run_on(term, [&](Console& con) {
    core::show_figure(con, cast);
    // Proves that the moving 6 gave an evolved number before the all-8 cast has to show none.
    EXPECT_NE(cast.evolved_number, core::NO_EVOLVED);
    cast = cast_of({8, 8, 8, 8, 8, 8});
    core::show_figure(con, cast);
  });
  EXPECT_EQ(cast.primary_number, 2);
  EXPECT_EQ(cast.evolved_number, core::NO_EVOLVED);
}

TEST(Figure, CreditBannersFillTheirRow) {
  // 79 characters fill a row up to its last column but one.
  EXPECT_EQ(core::credit_banner(Program::Ombru).size(), 79u);
  EXPECT_EQ(core::credit_banner(Program::Sorvel).size(), 79u);
  // The lengths would also match with the two banners swapped, so each is searched for its
  // program's name.
  EXPECT_NE(core::credit_banner(Program::Ombru).find("OMBRU"), std::string_view::npos);
  EXPECT_NE(core::credit_banner(Program::Sorvel).find("SORVEL"), std::string_view::npos);
}

}  // namespace
