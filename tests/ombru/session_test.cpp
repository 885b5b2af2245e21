// Whole runs of the consultation program from key scripts, with the screen
// at every wait compared with the golden screens, and the branches of the
// help prompt and the closing question.

#include <string>

#include <gtest/gtest.h>

#include "ombru/run.h"
#include "tests/support/golden.h"
#include "tests/support/key_script.h"

using console::MemoryTerminal;
using key_script::answer;
using key_script::enter;
using key_script::text;
using testing_support::expect_golden;
using testing_support::final_snapshot;
using testing_support::picture_row;
using testing_support::run_on;

namespace {

// Runs the program to its end; every key of the script must be used.
void run_session(MemoryTerminal& term, const std::string& golden) {
  int status = run_on(term, ombru::run);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.keys_left(), 0u);
  auto snaps = term.snapshots();
  snaps.push_back(final_snapshot(term, "after the farewell"));
  expect_golden(golden, snaps);
}

// Title, no help, first guidance page: leaves the method prompt waiting.
void start_without_help(MemoryTerminal& term) { term.type(enter(3)); }

// The first run of a session with the help, computer throws, the related
// hexagrams declined, then a second consultation by direct entry (24 changing
// to 2: one moving line, nuclear and opposite screens only, the nuclear one
// the same as the evolved hexagram). The farewell draws the notice screen.
TEST(Session, FirstRunWithHelpThenASecondConsultation) {
  MemoryTerminal term;
  term.set_clock(36000.04);
  term.snap("title").type(enter());
  term.snap("welcome").type(answer("?"));
  term.snap("help page").type(enter());
  term.snap("explainer").type(text(" "));
  term.snap("notice").type(text("q"));
  term.snap("disclaimer").type(enter());
  term.snap("guidance page 1").type(enter());
  term.snap("guidance page 2, method prompt").type(enter());
  term.snap("before the first throw").type(text(" "));
  term.type(text("    "));
  term.snap("before the sixth throw").type(text(" "));
  term.snap("record screen").type(enter());
  term.snap("figure and commentary").type(answer("no"));
  term.snap("closing question").type(answer("y"));
  term.snap("second consultation, guidance page 1").type(enter());
  term.snap("second consultation, guidance page 2").type(answer("x"));
  term.type(answer("24"));
  term.snap("evolved prompt").type(answer("2"));
  term.snap("figure 24 changing to 2").type(enter());
  term.snap("nuclear 24").type(enter());
  term.snap("opposite 24").type(enter());
  term.snap("closing question again").type(answer("N"));
  term.snap("farewell notice").type(text(" "));
  run_session(term, "ombru_first_run");
}

// Direct entry 1 changing to 2: the nuclear hexagram is the primary itself,
// the opposite is the evolved one, and all six lines give variants.
TEST(Session, DirectEntryOneToTwo) {
  MemoryTerminal term;
  term.set_clock(36000.01);
  start_without_help(term);
  term.type(answer("X")).type(answer("1")).type(answer("2"));
  term.snap("figure 1 changing to 2").type(enter());
  term.snap("nuclear 1").type(enter());
  term.snap("opposite 1").type(enter());
  for (int line = 1; line <= 6; ++line) term.snap("variant line " + std::to_string(line)).type(enter());
  term.snap("closing question").type(answer("n"));
  run_session(term, "ombru_direct_1_to_2");
}

// Direct entry 63 changing to 64: nuclear and opposite both equal the
// evolved hexagram; six variant screens follow.
TEST(Session, DirectEntrySixtyThreeToSixtyFour) {
  MemoryTerminal term;
  term.set_clock(36000.21);
  start_without_help(term);
  term.type(answer("x")).type(answer("63")).type(answer("64"));
  term.snap("figure 63 changing to 64").type(enter());
  term.snap("nuclear 63").type(enter());
  term.snap("opposite 63").type(enter());
  for (int line = 1; line <= 6; ++line) term.snap("variant line " + std::to_string(line)).type(enter());
  term.snap("closing question").type(answer("no"));
  run_session(term, "ombru_direct_63_to_64");
}

// Real coins with lines 2 and 5 moving (heads 1 3 2 1 0 2: values 7 9 8 7 6
// 8, hexagram 54 changing to 17): two variant screens, 51 and 58, each still
// showing the other moving line with its moving picture.
TEST(Session, RealCoinsWithLinesTwoAndFiveMoving) {
  MemoryTerminal term;
  term.set_clock(36000.04);
  start_without_help(term);
  term.type(answer("y"));
  for (const char* heads : {"1", "3", "2", "1", "0", "2"}) term.type(answer(heads));
  term.snap("correction prompt").type(enter());
  term.snap("figure 54").type(enter());
  term.snap("nuclear 54").type(enter());
  term.snap("opposite 54").type(enter());
  term.snap("variant line 2").type(enter());
  term.snap("variant line 5").type(enter());
  term.snap("closing question").type(answer("Nothing"));
  run_session(term, "ombru_coins_lines_2_and_5");
}

// Direct entry 11 without an evolved hexagram: one commentary block and the
// no-moving-lines note; no same-as-evolved message, no variant screens.
TEST(Session, NoMovingLine) {
  MemoryTerminal term;
  term.set_clock(36000.03);
  start_without_help(term);
  term.type(answer("x")).type(answer("11")).type(enter());
  term.snap("figure 11").type(enter());
  term.snap("nuclear 11").type(enter());
  term.snap("opposite 11").type(enter());
  term.snap("closing question").type(answer("N"));
  run_session(term, "ombru_no_moving_line");
}

// Up to the help prompt, then `typed`; returns the screen at the next wait.
std::string screen_after_help_answer(const std::string& typed) {
  MemoryTerminal term;
  term.type(enter().answer(typed)).snap("next");
  run_on(term, ombru::run);
  EXPECT_EQ(term.snapshots().size(), 1u);
  return term.snapshots().empty() ? "" : term.snapshots()[0].picture;
}

TEST(Session, OnlyALoneQuestionMarkOpensTheHelp) {
  const std::string help_title = std::string(20, ' ') + " WHAT IS THE BASIC IDEA BEHIND THE I CHING?";
  const std::string guidance_title = std::string(10, ' ') + "HERE IS HOW YOU CAN DIRECTLY EXPERIENCE THE I CHING:";
  EXPECT_EQ(picture_row(screen_after_help_answer("?"), 1).substr(0, help_title.size()), help_title);
  EXPECT_EQ(picture_row(screen_after_help_answer("  ?"), 1).substr(0, help_title.size()), help_title)
      << "leading blanks are not part of the answer";
  for (const char* answer : {"", "help", "??", "? x", "x?", "y"}) {
    EXPECT_EQ(picture_row(screen_after_help_answer(answer), 2).substr(0, guidance_title.size()), guidance_title)
        << "answer \"" << answer << "\"";
  }
}

// One direct-entry consultation of hexagram 1, the related screens declined,
// then `typed` at the closing question. Returns whether the program went on
// to another guidance page (the script ends there) or ended by itself.
struct AfterClosing {
  int status;
  std::string screen;
};

AfterClosing after_closing_answer(const std::string& typed) {
  MemoryTerminal term;
  term.set_clock(36000.03);  // the farewell shows a saying: no key wait
  start_without_help(term);
  term.type(answer("x").answer("1").enter().answer("n").answer(typed)).snap("next");
  int status = run_on(term, ombru::run);
  return {status, console::screen_picture(term.shown())};
}

TEST(Session, ClosingQuestionEndsOnlyOnN) {
  for (const char* answer : {"n", "N", "no", "Nothing", " no"}) {
    AfterClosing after = after_closing_answer(answer);
    EXPECT_EQ(after.status, 0) << "answer \"" << answer << "\"";
    EXPECT_EQ(picture_row(after.screen, 12).substr(0, 32), "What we see is not nature itself");
  }
  for (const char* answer : {"", "y", "x", "maybe"}) {
    AfterClosing after = after_closing_answer(answer);
    EXPECT_EQ(after.status, 99) << "answer \"" << answer << "\" should wait on the next guidance page";
    EXPECT_EQ(picture_row(after.screen, 2).substr(10, 52), "HERE IS HOW YOU CAN DIRECTLY EXPERIENCE THE I CHING:");
  }
}

}  // namespace
