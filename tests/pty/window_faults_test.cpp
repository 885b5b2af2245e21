// The programs hand the terminal back while suspended and take it again on
// resume, and survive the window shrinking below 80 x 25: each time the whole
// screen comes back as it was and the session goes on where it stood. A
// window too small at start gets the same notice, and the title screen once
// it is enlarged.
#include <signal.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/pty/fault_driver.h"

namespace {

using faults::Driven;
using faults::Place;
using program_model::Program;
using pty_driver::ExitStatus;
using pty_driver::Size;

// A wait, and keys typed there afterwards to see that the session goes on.
struct Resumable {
  Place place;
  std::string next;
};

const Resumable RESUMABLE[] = {
    {{"ombru_title_prompt_answer_begun", Program::Ombru, "ab"}, "c\r"},
    {{"ombru_guidance_pause", Program::Ombru, "\r\r"}, "\r"},
    {{"ombru_primary_number_answer_begun", Program::Ombru, "\r\r\rx\r6"}, "4\r"},
    {{"sorvel_heads_answer_begun", Program::Sorvel, "\r\r\ry\r2"}, "\r"},
};

// The keys after the wait must lead to the screen they lead to in one go.
void expect_goes_on(Driven& run, const Resumable& r) {
  run.app.send(r.next);
  EXPECT_TRUE(faults::shows(run.app, faults::model_after(r.place.program, r.place.keys + r.next)));
}

struct SuspendCase {
  Resumable at;
  bool typed;  // Ctrl+Z typed, or SIGTSTP sent from outside
};

void PrintTo(const SuspendCase& c, std::ostream* out) { *out << c.at.place.name << (c.typed ? " ^Z" : " SIGTSTP"); }

class Suspend : public testing::TestWithParam<SuspendCase> {};

TEST_P(Suspend, GivesTheTerminalBackAndRepaintsEverythingOnResume) {
  const SuspendCase& c = GetParam();
  Driven run(c.at.place, pty_driver::Options().with_job_control());
  ASSERT_TRUE(run.reached);
  if (c.typed) {
    run.app.send(pty_driver::keys::CTRL_Z);
  } else {
    run.app.send_signal(SIGTSTP);
  }
  ASSERT_TRUE(run.app.wait_stopped()) << "the program did not stop";
  EXPECT_EQ(pty_driver::mode_difference(run.app.initial_modes(), run.app.modes()), "")
      << "the shell needs its modes while the program is stopped";
  std::string left = program_model::after_fresh_row(run.expected);
  EXPECT_EQ(run.app.picture(), left) << program_model::side_by_side(left, run.app.picture());

  run.app.clear_emulator_screen();  // as if the shell had used the screen meanwhile
  run.app.send_signal(SIGCONT);
  EXPECT_TRUE(faults::shows(run.app, run.expected)) << "after SIGCONT";
  EXPECT_TRUE(pty_driver::is_raw(run.app.modes()));
  expect_goes_on(run, c.at);
}

std::vector<SuspendCase> suspend_cases() {
  std::vector<SuspendCase> cases;
  for (const Resumable& r : RESUMABLE) {
    for (bool typed : {true, false}) cases.push_back({r, typed});
  }
  return cases;
}

std::string suspend_name(const testing::TestParamInfo<SuspendCase>& info) {
  return info.param.at.place.name + (info.param.typed ? "_CtrlZ" : "_SIGTSTP");
}

INSTANTIATE_TEST_SUITE_P(Programs, Suspend, testing::ValuesIn(suspend_cases()), suspend_name);

// Below 80 x 25 the program shows one notice instead of a grid it cannot
// fit; back at 80 x 25 it repaints the grid. A larger window gets the grid
// at its top-left and blanks elsewhere.
struct ResizeCase {
  Resumable at;
  Size size;
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
  *out << c.at.place.name << " at " << c.size.columns << " x " << c.size.rows;
}

bool fits(Size size) { return size.rows >= 25 && size.columns >= 80; }

// The whole terminal while the window is too small: the notice from the
// top, cut to the window, and nothing else.
void expect_notice(const pty_driver::PtySession& app, Size size) {
  const std::string notice[] = {
      "Please enlarge the window to 80 x 25.",
      "It is " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + " now.",
      "The program goes on once it fits.",
      "Ctrl+C quits.",
  };
  for (int row = 1; row <= size.rows; ++row) {
    std::string want = row <= 4 ? notice[row - 1] : "";
    want.resize(static_cast<std::size_t>(size.columns), ' ');
    EXPECT_EQ(app.row_text(row), want) << "row " << row;
  }
}

class Resize : public testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, TheSessionComesBackAsItWas) {
  const ResizeCase& c = GetParam();
  Driven run(c.at.place);
  ASSERT_TRUE(run.reached);
  pty_driver::PtySession& app = run.app;

  app.clear_emulator_screen();
  app.resize(c.size);
  if (fits(c.size)) {
    ASSERT_TRUE(faults::shows(app, run.expected)) << "repainted in the larger window";
    std::string blank_right(static_cast<std::size_t>(c.size.columns - 80), ' ');
    for (int row = 1; row <= c.size.rows; ++row) {
      std::string text = app.row_text(row);
      if (row > 25) {
        EXPECT_EQ(text, std::string(static_cast<std::size_t>(c.size.columns), ' ')) << "row " << row;
      } else {
        EXPECT_TRUE(text.ends_with(blank_right)) << "row " << row << ": " << text;
      }
    }
  } else {
    ASSERT_TRUE(app.wait_for_text("Ctrl+C quits.")) << app.picture();
    ASSERT_TRUE(app.wait_quiet());
    expect_notice(app, c.size);
  }

  app.clear_emulator_screen();
  app.resize({25, 80});
  EXPECT_TRUE(faults::shows(app, run.expected)) << "back at 80 x 25";
  expect_goes_on(run, c.at);
}

std::vector<ResizeCase> resize_cases() {
  std::vector<ResizeCase> cases;
  for (const Resumable& r : RESUMABLE) {
    for (Size size : {Size{24, 80}, Size{25, 79}, Size{10, 40}, Size{30, 100}}) cases.push_back({r, size});
  }
  return cases;
}

std::string resize_name(const testing::TestParamInfo<ResizeCase>& info) {
  return info.param.at.place.name + "_" + std::to_string(info.param.size.columns) + "x" +
         std::to_string(info.param.size.rows);
}

INSTANTIATE_TEST_SUITE_P(Programs, Resize, testing::ValuesIn(resize_cases()), resize_name);

// Started in a window one row short, the program shows the notice and
// waits asleep; keys typed meanwhile go nowhere; the first resize to
// 80 x 25 brings up the title screen, and the session goes on from there.
struct SmallStartCase {
  Program program;
  Size size;
};

void PrintTo(const SmallStartCase& c, std::ostream* out) {
  *out << faults::program_path(c.program) << " at " << c.size.columns << " x " << c.size.rows;
}

std::string small_start_name(const testing::TestParamInfo<SmallStartCase>& info) {
  return std::string(info.param.program == Program::Ombru ? "ombru_" : "sorvel_") +
         std::to_string(info.param.size.columns) + "x" + std::to_string(info.param.size.rows);
}

class SmallWindowAtStart : public testing::TestWithParam<SmallStartCase> {};

TEST_P(SmallWindowAtStart, WaitsAsleepThenShowsTheTitleScreen) {
  const SmallStartCase& c = GetParam();
  pty_driver::PtySession app(faults::program_path(c.program),
                             pty_driver::Options().with_size(c.size.rows, c.size.columns));
  ASSERT_TRUE(app.wait_for_text("Ctrl+C quits.")) << app.picture();
  ASSERT_TRUE(app.wait_quiet());
  expect_notice(app, c.size);
  EXPECT_TRUE(pty_driver::is_raw(app.modes()));

  app.send("\r");  // would leave the title screen if it were taken
  ASSERT_TRUE(app.wait_quiet());
  double before = faults::cpu_seconds_of(app.pid());
  ASSERT_GE(before, 0.0);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  double used = faults::cpu_seconds_of(app.pid()) - before;
  // Clock ticks of /proc are 10 ms; a program looking for a new size or a
  // key in a loop would use most of the second.
  EXPECT_LT(used, 0.03) << "CPU seconds used in one second of waiting";
  EXPECT_EQ(faults::process_state(app.pid()), 'S');
  expect_notice(app, c.size);

  app.resize({25, 80});
  EXPECT_TRUE(faults::shows(app, faults::model_after(c.program, ""))) << "the title screen";
  app.send("\r");
  EXPECT_TRUE(faults::shows(app, faults::model_after(c.program, "\r"))) << "the session goes on";
}

INSTANTIATE_TEST_SUITE_P(Programs, SmallWindowAtStart,
                         testing::Values(SmallStartCase{Program::Ombru, {24, 80}},
                                         SmallStartCase{Program::Sorvel, {24, 80}},
                                         SmallStartCase{Program::Ombru, {25, 79}}),
                         small_start_name);

// Ways to end while the notice is shown, at start or after the window
// shrank mid-run: Ctrl+C shows "*Break*" below the notice and ends with 130
// as at a prompt; SIGTERM and a hang-up end with their status. The
// terminal's modes come back every time, and the shell's next line starts
// on a fresh row.
enum class Ending { CtrlC, Term, Hangup };

struct SmallEndCase {
  Program program;
  bool at_start;  // or after the window shrank at the title prompt
  Ending ending;
};

std::string small_end_name(const SmallEndCase& c) {
  const char* ending[] = {"CtrlC", "SIGTERM", "SIGHUP"};
  return std::string(c.program == Program::Ombru ? "ombru_" : "sorvel_") + (c.at_start ? "at_start_" : "mid_run_") +
         ending[static_cast<int>(c.ending)];
}

void PrintTo(const SmallEndCase& c, std::ostream* out) { *out << small_end_name(c); }

std::string small_end_test_name(const testing::TestParamInfo<SmallEndCase>& info) { return small_end_name(info.param); }

class EndInASmallWindow : public testing::TestWithParam<SmallEndCase> {};

TEST_P(EndInASmallWindow, EndsCleanly) {
  const SmallEndCase& c = GetParam();
  const Size small{24, 80};
  pty_driver::Options options;
  if (c.at_start) options.with_size(small.rows, small.columns);
  pty_driver::PtySession app(faults::program_path(c.program), options);
  if (!c.at_start) {
    ASSERT_TRUE(faults::shows(app, faults::model_after(c.program, "")));
    app.resize(small);
  }
  ASSERT_TRUE(app.wait_for_text("Ctrl+C quits.")) << app.picture();
  ASSERT_TRUE(app.wait_quiet());

  switch (c.ending) {
    case Ending::CtrlC: app.send(pty_driver::keys::CTRL_C); break;
    case Ending::Term: app.send_signal(SIGTERM); break;
    case Ending::Hangup: app.send_signal(SIGHUP); break;
  }
  const int status[] = {130, 128 + SIGTERM, 128 + SIGHUP};
  EXPECT_EQ(app.wait_exit(), ExitStatus::exited(status[static_cast<int>(c.ending)]));
  EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
  EXPECT_TRUE(app.cursor_visible());
  EXPECT_EQ(app.row_text(4).substr(0, 13), "Ctrl+C quits.") << "the notice stays";
  if (c.ending == Ending::CtrlC) {
    EXPECT_EQ(app.row_text(5).substr(0, 8), "*Break* ") << app.picture();
    EXPECT_EQ(app.cursor_row(), 6);
  } else if (c.ending == Ending::Term) {
    EXPECT_FALSE(app.screen().contains("*Break*"));
    EXPECT_EQ(app.cursor_row(), 5);
  }
  if (c.ending != Ending::Hangup) {
    EXPECT_EQ(app.cursor_column(), 1);
  }
}

std::vector<SmallEndCase> small_end_cases() {
  std::vector<SmallEndCase> cases;
  for (Program program : {Program::Ombru, Program::Sorvel}) {
    for (bool at_start : {true, false}) {
      for (Ending ending : {Ending::CtrlC, Ending::Term, Ending::Hangup}) cases.push_back({program, at_start, ending});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, EndInASmallWindow, testing::ValuesIn(small_end_cases()), small_end_test_name);

}  // namespace
