// Whole consultations of the decision program from key scripts, with the
// screens at every wait compared against golden files.

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "sorvel/analyse_cast.h"
#include "sorvel/run.h"
#include "tests/sorvel/sorvel_keys.h"
#include "tests/support/farewell_clock.h"
#include "tests/support/golden.h"
#include "tests/support/key_script.h"

using console::Console;
using console::MemoryTerminal;
using key_script::answer;
using key_script::enter;
using testing_support::final_snapshot;
using testing_support::picture_row;
using testing_support::run_on;

namespace {

// Runs the program to its end and checks that it used every key.
void run_to_end(MemoryTerminal& term) {
  EXPECT_EQ(run_on(term, sorvel::run), 0);
  EXPECT_EQ(term.keys_left(), 0u);
  EXPECT_FALSE(term.exhausted());
}

// Hexagram 1 without a moving line: its ruling line 6 in Heaven is EARTH,
// and each season acts on it differently.
TEST(Consultation, HexagramOneWithoutMovingLinesInEachSeason) {
  struct Case {
    int season;
    std::string season_row;
    std::string word;
    std::string verdict;
  };
  const Case cases[] = {
      {1, "The Element of the selected season SPRING      is: WOOD  (Transformer)", "DESTROYS  ", "NO"},
      {2, "The Element of the selected season SUMMER      is: FIRE  (Transformer)", "SUPPORTS  ", "YES"},
      {3, "The Element of the selected season LATE SUMMER is: EARTH (Transformer)", "INCREASES ", "YES"},
      {4, "The Element of the selected season AUTUMN      is: METAL (Transformer)", "WEAKENS   ", "MAY-BE"},
      {5, "The Element of the selected season WINTER      is: WATER (Transformer)", "EXHAUSTS  ", "NO"},
  };
  std::vector<console::Snapshot> golden;
  for (const Case& c : cases) {
    MemoryTerminal term;
    term.type(sorvel_test::start());
    term.type(sorvel_test::direct_entry(1));
    std::string tag = "season " + std::to_string(c.season);
    term.type(answer(std::to_string(c.season))).snap(tag + ", correction prompt").type(enter());
    term.snap(tag + ", figure").type(enter());
    term.snap(tag + ", first layer").type(enter());
    term.snap(tag + ", no secondary interaction").type(enter());
    term.snap(tag + ", closing question").type(answer("n"));
    run_to_end(term);

    const auto& snaps = term.snapshots();
    ASSERT_EQ(snaps.size(), 5u);
    const std::string& layer = snaps[2].picture;
    EXPECT_EQ(picture_row(layer, 5).substr(0, 70), c.season_row);
    EXPECT_EQ(picture_row(layer, 7).substr(0, 52), "In this case the Transformer " + c.word + " the Subject.");
    EXPECT_EQ(picture_row(layer, 13).substr(35, 2 + c.verdict.size() + 25),
              "a " + c.verdict + " answer to your question.");
    // The season, figure and no-moving screens are the same in every season
    // but for the season's own rows; keep them once.
    if (c.season == 1) {
      golden.push_back(snaps[0]);
      golden.push_back(snaps[1]);
    }
    golden.push_back(snaps[2]);
    if (c.season == 1) golden.push_back(snaps[3]);
  }
  testing_support::expect_golden("sorvel_no_moving", golden);
}

// Lines 9, 7, 7, 7, 7, 7 by real coins in Winter: hexagram 1 changing to 44,
// through every layer to the summary.
TEST(Consultation, WorkedExampleThroughEveryLayer) {
  MemoryTerminal term;
  term.set_clock(testing_support::clock_for_farewell(2));
  term.type(sorvel_test::start());
  term.type(sorvel_test::coins("311111"));
  term.type(answer("5")).snap("season chosen").type(enter());
  term.snap("figure").type(enter());
  term.snap("first layer").type(enter());
  term.snap("second layer, line 1").type(enter());
  term.snap("bridge").type(enter());
  term.snap("third layer, line 1").type(enter());
  term.snap("summary").type(enter());
  term.snap("closing question").type(answer("n"));
  run_to_end(term);
  auto snaps = term.snapshots();
  snaps.push_back(final_snapshot(term, "farewell"));
  testing_support::expect_golden("sorvel_worked_example", snaps);
}

TEST(Consultation, DecisionStateOfTheWorkedExample) {
  core::Cast cast;
  core::reset_cast(cast);
  for (int line = 1; line <= 6; ++line) core::record_line(cast, line, line == 1 ? 9 : 7);
  core::compute_trigrams(cast);
  sorvel::DecisionState state;
  MemoryTerminal term;
  term.type(answer("5").enter()).type(enter()).type(enter()).type(enter(4));
  EXPECT_EQ(run_on(term, [&](Console& con) { sorvel::analyse_cast(con, cast, state); }), 0);
  EXPECT_EQ(term.keys_left(), 0u);

  EXPECT_EQ(cast.primary_number, 1);
  EXPECT_EQ(cast.evolved_number, 44);
  EXPECT_EQ(state.season, 5);
  EXPECT_EQ(state.season_element, sorvel::WATER);
  EXPECT_EQ(state.group, 1);
  EXPECT_EQ(state.ruling_line, 6);
  EXPECT_EQ(state.ruling_element, sorvel::EARTH);
  EXPECT_EQ(state.evolved_group, 2);
  EXPECT_EQ(state.evolved_ruling_line, 1);
  EXPECT_EQ(state.first_verdict, "NO");
  EXPECT_EQ(state.changing_count, 1);
  EXPECT_EQ(state.changing_element[1], sorvel::WATER);
  EXPECT_EQ(state.changing_verdict[1], "NO      ");
  EXPECT_EQ(state.converted_element[1], sorvel::EARTH);
  EXPECT_EQ(state.converted_phrase[1], "but was neutralised");
}

// One moving line each: the converted line's element acts on the changing
// line's; Increases and Supports reinforce, the other three words cancel.
TEST(Consultation, ThirdLayerReinforcesOrCancelsByTheWord) {
  struct Case {
    const char* what;                      // moving line, its trigram cast and evolved, converted element on changing
    std::array<core::LineValue, 7> lines;  // lines 1 to 6 from index 1
    std::string word, effect, phrase;
  };
  const Case cases[] = {
      {"1, Lake to Water: WOOD on FIRE", {0, 9, 7, 8, 8, 8, 8}, "SUPPORTS  ", "REINFORCE", "and was reinforced "},
      {"6, Heaven to Lake: EARTH on EARTH", {0, 8, 8, 8, 7, 7, 9}, "INCREASES ", "REINFORCE", "and was reinforced "},
      {"1, Water to Lake: FIRE on WOOD", {0, 6, 7, 8, 8, 8, 8}, "WEAKENS   ", "CANCEL", "but was neutralised"},
      {"1, Earth to Thunder: WATER on EARTH", {0, 6, 8, 8, 8, 8, 8}, "EXHAUSTS  ", "CANCEL", "but was neutralised"},
      {"1, Thunder to Earth: EARTH on WATER", {0, 9, 8, 8, 8, 8, 8}, "DESTROYS  ", "CANCEL", "but was neutralised"},
  };
  for (const Case& c : cases) {
    core::Cast cast;
    core::reset_cast(cast);
    for (std::size_t line = 1; line <= 6; ++line) core::record_line(cast, static_cast<int>(line), c.lines[line]);
    core::compute_trigrams(cast);
    sorvel::DecisionState state;
    MemoryTerminal term;
    // Season, no correction, the answer, dig deeper, layer 2, the bridge.
    term.type(answer("1").enter()).type(enter()).type(enter()).type(enter()).type(enter());
    term.snap("third layer").type(enter()).type(enter());
    EXPECT_EQ(run_on(term, [&](Console& con) { sorvel::analyse_cast(con, cast, state); }), 0) << c.what;
    EXPECT_EQ(term.keys_left(), 0u) << c.what;
    ASSERT_EQ(term.snapshots().size(), 1u) << c.what;
    const std::string& layer = term.snapshots()[0].picture;
    EXPECT_EQ(picture_row(layer, 18).substr(0, 52), "In this case the Transformer " + c.word + " the Subject.")
        << c.what;
    std::string effect_row = "  " + c.effect + " the effect of the ";
    EXPECT_EQ(picture_row(layer, 21).substr(0, effect_row.size()), effect_row) << c.what;
    EXPECT_EQ(state.converted_phrase[1], c.phrase) << c.what;
  }
}

// Lines 7, 7, 7, 7, 7, 9 in Summer: the moving line is the ruling line 6, so
// it acts on itself (Increases, YES); it changes into hexagram 43 with line 6
// still EARTH (Increases, REINFORCE).
TEST(Consultation, RulingLineThatIsItselfMoving) {
  MemoryTerminal term;
  term.set_clock(testing_support::clock_for_farewell(7));
  term.type(sorvel_test::start());
  term.type(sorvel_test::coins("111113"));
  term.type(answer("2").enter());
  term.snap("figure").type(enter());
  term.type(enter());  // first layer
  term.snap("second layer, line 6").type(enter());
  term.type(enter());  // bridge
  term.snap("third layer, line 6").type(enter());
  term.snap("summary").type(enter());
  term.type(answer("n"));
  run_to_end(term);
  const auto& snaps = term.snapshots();
  ASSERT_EQ(snaps.size(), 4u);
  EXPECT_EQ(picture_row(snaps[1].picture, 18).substr(0, 52), "In this case the Transformer INCREASES  the Subject.");
  EXPECT_EQ(picture_row(snaps[1].picture, 22).substr(0, 42), "the result obtained here contributes a YES");
  EXPECT_EQ(picture_row(snaps[2].picture, 21).substr(0, 11), "  REINFORCE");
  testing_support::expect_golden("sorvel_ruling_line_moving", snaps);
}

// Lines 6, 9, 6, 9, 6, 9 in Late Summer: hexagram 64 changing to 63, six
// changing lines, the summary running to row 18 and the closing saying on
// row 22.
TEST(Consultation, SixMovingLines) {
  MemoryTerminal term;
  term.set_clock(testing_support::clock_for_farewell(6));
  term.type(sorvel_test::start());
  term.type(sorvel_test::coins("030303"));
  term.type(answer("3").enter());
  term.snap("figure").type(enter());
  term.snap("first layer").type(enter());
  for (int k = 1; k <= 6; ++k) term.snap("second layer, line " + std::to_string(k)).type(enter());
  term.type(enter());  // bridge
  for (int k = 1; k <= 6; ++k) term.snap("third layer, line " + std::to_string(k)).type(enter());
  term.snap("summary").type(enter());
  term.type(answer("n"));
  run_to_end(term);
  const auto& snaps = term.snapshots();
  ASSERT_EQ(snaps.size(), 15u);
  const std::string& summary = snaps[14].picture;
  EXPECT_EQ(picture_row(summary, 13).substr(0, 24), "     The first   Changin");
  EXPECT_EQ(picture_row(summary, 18).substr(0, 24), "     The sixth   Changin");
  for (int row = 19; row <= 21; ++row) EXPECT_EQ(picture_row(summary, row), std::string(80, ' '));
  EXPECT_EQ(picture_row(summary, 22).substr(0, 20), "     ( Ostrevan said");
  testing_support::expect_golden("sorvel_six_moving", snaps);
}

// One and two changing lines end the summary without the closing saying.
TEST(Consultation, SummaryWithTwoChangingLinesHasNoClosingSaying) {
  MemoryTerminal term;
  term.type(sorvel_test::start());
  term.type(sorvel_test::coins("031111"));  // lines 1 and 2 moving: 6, 9
  term.type(answer("4").enter()).type(enter()).type(enter()).type(enter(2)).type(enter()).type(enter(2));
  term.snap("summary").type(enter());
  term.type(answer("n"));
  run_to_end(term);
  ASSERT_EQ(term.snapshots().size(), 1u);
  const std::string& summary = term.snapshots()[0].picture;
  EXPECT_EQ(picture_row(summary, 14).substr(0, 24), "     The second  Changin");
  for (int row = 15; row <= 24; ++row) EXPECT_EQ(picture_row(summary, row), std::string(80, ' ')) << "row " << row;
}

// Range errors, an unreadable answer and a correction at the season prompt.
TEST(Consultation, SeasonCorrection) {
  MemoryTerminal term;
  term.type(sorvel_test::start());
  term.type(sorvel_test::direct_entry(1));
  term.snap("season prompt").type(answer("0"));
  term.snap("after 0").type(answer("abc"));
  term.snap("after abc").type(answer("-2"));
  term.snap("after -2 below the redo").type(answer("2"));
  term.snap("season 2 chosen").type(answer("y"));
  term.snap("asked again").type(answer("4"));
  term.snap("season 4 chosen").type(enter());
  term.snap("figure").type(enter());
  term.snap("first layer in Autumn").type(answer("n"));
  term.type(answer("n"));
  run_to_end(term);
  testing_support::expect_golden("sorvel_season_correction", term.snapshots());
  EXPECT_EQ(term.snapshots()[2].bells, 2);
  EXPECT_EQ(term.snapshots()[4].bells, 4);
}

// N at the answer prompt skips every layer; N at the dig-deeper prompt
// skips the rest. A second consultation starts with the guidance pages and
// no welcome screen.
TEST(Consultation, EarlyWaysOut) {
  MemoryTerminal term;
  term.type(sorvel_test::start());
  term.type(sorvel_test::coins("311111"));
  term.type(answer("1").enter());
  term.snap("figure").type(answer("N"));
  term.snap("closing question after N at the answer").type(enter());
  term.snap("guidance of the second consultation").type(enter());
  term.type(sorvel_test::coins("311111"));
  term.type(answer("1").enter()).type(enter());
  term.snap("first layer").type(answer("no"));
  term.snap("closing question after N at dig deeper").type(answer("n"));
  run_to_end(term);
  testing_support::expect_golden("sorvel_early_ways_out", term.snapshots());
}

}  // namespace
