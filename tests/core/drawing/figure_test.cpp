// The figure screen with the blocks below it, as whole screens.

#include "core/drawing/figure.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/drawing/cast_record.h"
#include "core/drawing/no_moving_note.h"
#include "generated/build_settings.h"
#include "tests/support/golden.h"

using console::Console;
using console::MemoryTerminal;
using core::Cast;
using testing_support::final_snapshot;
using testing_support::run_on;

namespace {

// Builds casts from six line values, draws the figure and the blocks below it on an in-memory
// terminal, and compares the final screens with the golden set "figure". cast_of has to reset,
// record and then compute the trigrams, because these come from the recorded lines. draw passes
// the same Cast on by reference, so the numbers checked afterwards belong to the object that was
// drawn.
Cast cast_of(std::array<int, 6> values) {
  Cast cast;
  core::reset_cast(cast);
  for (int line = 1; line <= 6; ++line)
    core::record_line(cast, line, static_cast<core::LineValue>(values[static_cast<std::size_t>(line - 1)]));
  core::compute_trigrams(cast);
  return cast;
}

// What each program passes to the blocks below the figure.
struct BelowFigure {
  // Views and a span own no text; the row arrays below sit at namespace scope and so outlast the
  // constants that point at them.
  std::string_view record_label;
  std::string_view banner;
  std::span<const std::string_view> no_moving_rows;
};
constexpr std::string_view OMBRU_NO_MOVING_ROWS[] = {
    "",
    " When the hexagram is in a locked condition like this, the usual interpretation",
    " is that no initiative is required of the questioner . Let fate run its course!",
    "",
};
constexpr std::string_view SORVEL_NO_MOVING_ROWS[] = {"", ""};
const BelowFigure OMBRU{"Coin-throw result: ", build_settings::OMBRU_CREDIT_BANNER, OMBRU_NO_MOVING_ROWS};
const BelowFigure SORVEL{"Record your coin-throw result: ", build_settings::SORVEL_CREDIT_BANNER,
                         SORVEL_NO_MOVING_ROWS};

console::Snapshot draw(const char* name, Cast& cast, const BelowFigure& below, core::drawing::RulingMarks marks = {}) {
  MemoryTerminal term;
  run_on(term, [&](Console& con) {
    // Row 20 is dirtied first, so the golden picture also shows what show_figure does with a used
    // screen.
    con.locate(20, 1);
    con.print_text("left over from the screen before");
    core::drawing::show_figure(con, cast, marks);
    // The next block is given no position, so the figure has to hand over at row 10, column 1,
    // with or without moving lines.
    EXPECT_EQ(con.screen().row(), 10);
    EXPECT_EQ(con.screen().column(), 1);
    if (cast.has_moving == 0) core::drawing::show_no_moving_note(con, below.no_moving_rows);
    core::drawing::show_cast_record(con, cast, below.record_label, below.banner);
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
      draw("no moving line, ombru", still, OMBRU),
      draw("one moving line", one, OMBRU),
      draw("six moving lines", six, OMBRU),
      draw("no moving line, sorvel", still_sorvel, SORVEL, {5, 0}),
      draw("ruling lines marked", marked, SORVEL, {6, 1}),
  };
  testing_support::expect_golden("figure", snaps);

  EXPECT_EQ(still.primary_number, 1);
  EXPECT_EQ(still.evolved_number, core::NO_EVOLVED);
  EXPECT_EQ(one.primary_number, 1);
  EXPECT_EQ(one.evolved_number, 44);
  EXPECT_EQ(six.primary_number, 63);
  EXPECT_EQ(six.evolved_number, 64);
}

TEST(Figure, EvolvedNumberIsResetWhenTheNextCastHasNoMovingLine) {
  Cast cast = cast_of({6, 7, 7, 7, 7, 7});
  MemoryTerminal term;
  run_on(term, [&](Console& con) {
    core::drawing::show_figure(con, cast);
    EXPECT_NE(cast.evolved_number, core::NO_EVOLVED);
    cast = cast_of({8, 8, 8, 8, 8, 8});
    core::drawing::show_figure(con, cast);
  });
  EXPECT_EQ(cast.primary_number, 2);
  EXPECT_EQ(cast.evolved_number, core::NO_EVOLVED);
}

// Row 25 holds the banner in columns 1-79, blank-padded or cut there;
// column 80 stays as it was.
TEST(Figure, CreditBannerFillsColumns1To79) {
  Cast cast = cast_of({7, 7, 7, 7, 7, 7});
  for (const std::string& banner : {std::string("SHORT"), std::string(79, 'b'), std::string(85, 'c')}) {
    MemoryTerminal term;
    run_on(term, [&](Console& con) {
      // The six characters cover columns 75 to 80, so padding that stopped early would leave an x
      // inside the first 79.
      con.locate(25, 75);
      con.print_text("xxxxxx");  // lands on column 80 of row 25
      core::drawing::show_cast_record(con, cast, "label: ", banner);
      std::string row = con.screen().row_text(25);
      // "SHORT" expects 5 letters and 74 blanks; the 85 letters are cut to 79.
      EXPECT_EQ(row.substr(0, 79), (banner + std::string(79, ' ')).substr(0, 79));
      EXPECT_EQ(row[79], 'x');
      // A 7 is recorded as 7 - 6 = 1; 7 label characters and six pairs make 19.
      EXPECT_EQ(con.screen().row_text(24).substr(0, 19), "label: 1 1 1 1 1 1 ");
    });
  }
}

}  // namespace
