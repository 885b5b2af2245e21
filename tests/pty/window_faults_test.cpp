// The programs hand the terminal back while suspended and take it again on
// resume, and survive the window shrinking below 80 x 25: each time the whole
// screen comes back as it was and the session goes on where it stood.
#include <signal.h>

#include <gtest/gtest.h>

#include "tests/pty/fault_driver.h"
#include "console/tty_terminal.h"

namespace {

using core::Program;
using faults::Driven;
using faults::Place;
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
    const std::string notice(console::ENLARGE_NOTICE);
    ASSERT_TRUE(app.wait_for_text(notice)) << app.picture();
    ASSERT_TRUE(app.wait_quiet());
    for (int row = 1; row <= c.size.rows; ++row) {
      std::string want = row == 1 ? notice : "";
      want.resize(static_cast<std::size_t>(c.size.columns), ' ');
      EXPECT_EQ(app.row_text(row), want) << "row " << row;
    }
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

}  // namespace
