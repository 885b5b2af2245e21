// The programs end cleanly however they are stopped from outside: the
// terminal closed under them, SIGTERM or SIGHUP at a key wait or halfway
// through an answer.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/pty/fault_driver.h"
#include "tests/support/key_script.h"

namespace {

using faults::Driven;
using faults::Place;
using faults::place_name;
using faults::TITLE_PROMPTS;
using key_script::enter;
using key_script::text;
using program_model::Program;
using pty_driver::ExitStatus;

const Place WAITS_AND_ANSWERS[] = {
    // Enter at the title, the help prompt, the first guidance page and the
    // method prompt (computer throws) lead through the start.
    {"ombru_title_prompt_answer_begun", Program::Ombru, text("ab")},
    {"ombru_guidance_pause", Program::Ombru, enter(2)},
    {"ombru_primary_number_answer_begun", Program::Ombru, enter(3).answer("x").text("4")},
    {"ombru_key_wait_before_a_coin_throw", Program::Ombru, enter(4)},
    {"sorvel_help_prompt_answer_begun", Program::Sorvel, enter().text("he")},
    {"sorvel_heads_answer_begun", Program::Sorvel, enter(3).answer("y").text("2")},
};

// Closing the terminal is a hangup: the program notices it at once, spends
// no CPU time looking for keys that cannot come, and ends with status 129.
class TerminalClosed : public testing::TestWithParam<Place> {};

TEST_P(TerminalClosed, EndsWithinASecondWithoutSpinning) {
  Driven run(GetParam());
  ASSERT_TRUE(run.reached);
  pid_t pid = run.app.pid();
  double used_before = faults::cpu_seconds_of(pid);
  double reaped_before = faults::reaped_children_cpu_seconds();
  ASSERT_GE(used_before, 0.0);

  run.app.close_terminal();
  std::optional<ExitStatus> status = run.app.wait_exit(pty_driver::Duration(1000));
  if (!status) {
    ADD_FAILURE() << "still running a second after the hangup, state " << faults::process_state(pid) << ", CPU seconds "
                  << faults::cpu_seconds_of(pid) - used_before << " since";
    return;
  }
  EXPECT_EQ(*status, ExitStatus::exited(129));
  // A hung-up terminal has no modes left to read or restore.
  double used_after_close = faults::reaped_children_cpu_seconds() - reaped_before - used_before;
  // Clock ticks of /proc are 10 ms; a process polling a dead terminal for
  // even a fraction of the second would use far more.
  EXPECT_LT(used_after_close, 0.1) << "CPU seconds spent after the hangup";
}

INSTANTIATE_TEST_SUITE_P(Programs, TerminalClosed, testing::ValuesIn(WAITS_AND_ANSWERS), place_name);

// SIGTERM and SIGHUP end the program with 128 + the signal number and the
// terminal's modes and file status flags as they were. The last screen is
// still shown and the shell gets an empty row below it, also after a
// SIGHUP that left the terminal open.
struct SignalCase {
  Place place;
  int signo;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.place.name << " " << strsignal(c.signo); }

std::string signal_case_name(const testing::TestParamInfo<SignalCase>& info) {
  return info.param.place.name + (info.param.signo == SIGTERM ? "_SIGTERM" : "_SIGHUP");
}

class SignalFromOutside : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalFromOutside, EndsWithItsStatusTheModesBackAndTheScreenKept) {
  const SignalCase& c = GetParam();
  Driven run(c.place);
  ASSERT_TRUE(run.reached);
  ASSERT_TRUE(pty_driver::is_raw(run.app.modes()));

  run.app.send_signal(c.signo);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(128 + c.signo));
  EXPECT_EQ(pty_driver::mode_difference(run.app.initial_modes(), run.app.modes()), "");
  std::string last = program_model::after_fresh_row(run.expected);
  EXPECT_EQ(run.app.picture(), last) << program_model::side_by_side(last, run.app.picture());
  EXPECT_TRUE(run.app.cursor_visible());
  EXPECT_EQ(run.app.file_flags() & O_NONBLOCK, 0) << "the terminal was blocking before";
}

std::vector<SignalCase> signal_cases() {
  std::vector<SignalCase> cases;
  for (const Place& place : WAITS_AND_ANSWERS) {
    for (int signo : {SIGTERM, SIGHUP}) cases.push_back({place, signo});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, SignalFromOutside, testing::ValuesIn(signal_cases()), signal_case_name);

// An ending at a prompt on row 24, above the credit banner on row 25:
// Ctrl+C ("*Break*" runs on past the row) or SIGTERM. The shell's next line
// starts at column 1 of an empty row below everything the program drew:
// an 80 x 25 terminal scrolls up by one row, a taller one has row 26 free.
struct LastRowsCase {
  Place place;
  bool ctrl_c;  // or SIGTERM
  int rows;     // of the terminal
};

void PrintTo(const LastRowsCase& c, std::ostream* out) { *out << c.place.name; }

std::string last_rows_name(const testing::TestParamInfo<LastRowsCase>& info) {
  return info.param.place.name + (info.param.ctrl_c ? "_CtrlC_" : "_SIGTERM_") + std::to_string(info.param.rows) +
         "_rows";
}

class EndingAtTheLastRows : public testing::TestWithParam<LastRowsCase> {};

TEST_P(EndingAtTheLastRows, LeavesTheShellAnEmptyRowBelowEverythingDrawn) {
  const LastRowsCase& c = GetParam();
  Driven run(c.place, pty_driver::Options().with_size(c.rows, 80));
  ASSERT_TRUE(run.reached);
  std::string last = run.expected;
  if (c.ctrl_c) {
    program_model::ModelRun model = program_model::run_model(c.place.program, [&](console::MemoryTerminal& term) {
      term.type(c.place.keys).type(key_script::press(pty_driver::keys::CTRL_C));
    });
    ASSERT_EQ(model.status, 130);
    last = model.last.picture;
    run.app.send(pty_driver::keys::CTRL_C);
  } else {
    run.app.send_signal(SIGTERM);
  }
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(c.ctrl_c ? 130 : 128 + SIGTERM));
  std::vector<std::string> drawn = program_model::picture_rows(last);
  ASSERT_NE(drawn[24].find_first_not_of(' '), std::string::npos) << "nothing on row 25 at this place";
  if (c.rows == 25) {
    std::string shown = program_model::after_fresh_row(last);
    EXPECT_EQ(run.app.picture(), shown) << program_model::side_by_side(shown, run.app.picture());
    EXPECT_EQ(run.app.cursor_row(), 25);
  } else {
    EXPECT_EQ(program_model::picture_rows(run.app.picture()), drawn);
    EXPECT_EQ(run.app.cursor_row(), 26);
    EXPECT_EQ(run.app.row_text(26), std::string(80, ' '));
  }
  EXPECT_EQ(run.app.cursor_column(), 1);
}

std::vector<LastRowsCase> last_rows_cases() {
  const Place places[] = {
      {"ombru_related_hexagrams_offer", Program::Ombru, "\r\r\rx\r1\r2\r"},
      {"sorvel_answer_prompt", Program::Sorvel, "\r\r\ry\r3\r1\r1\r1\r1\r1\r\r5\r\r"},
  };
  std::vector<LastRowsCase> cases;
  for (const Place& place : places) {
    for (bool ctrl_c : {true, false}) {
      for (int rows : {25, 30}) cases.push_back({place, ctrl_c, rows});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, EndingAtTheLastRows, testing::ValuesIn(last_rows_cases()), last_rows_name);

// A long answer wraps onto the next row; Left takes the cursor back to
// column 1 of that row, which holds text: it is no fresh row, and SIGTERM
// gives the shell the row below it.
class CursorOnTextAtColumnOne : public testing::TestWithParam<Place> {};

TEST_P(CursorOnTextAtColumnOne, IsNoFreshRowForTheShell) {
  Driven run(GetParam());
  ASSERT_TRUE(run.reached);
  const std::string answer(85, 'w');
  run.app.send(answer);
  ASSERT_TRUE(run.app.wait_quiet());
  int lefts = run.app.cursor_column() - 1;
  ASSERT_GT(lefts, 0);
  std::string keys;
  for (int i = 0; i < lefts; ++i) keys += pty_driver::keys::LEFT;
  run.app.send(keys);
  std::string model = program_model::model_screen(GetParam().program, [&](console::MemoryTerminal& term) {
    term.type(GetParam().keys + answer).type(keys).snap("here");
  });
  ASSERT_TRUE(faults::shows(run.app, model));
  ASSERT_EQ(run.app.cursor_column(), 1);

  run.app.send_signal(SIGTERM);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(128 + SIGTERM));
  std::string last = program_model::after_fresh_row(model);
  EXPECT_EQ(run.app.picture(), last) << program_model::side_by_side(last, run.app.picture());
}

INSTANTIATE_TEST_SUITE_P(Programs, CursorOnTextAtColumnOne, testing::ValuesIn(TITLE_PROMPTS), place_name);

// A terminal that stops reading (a stuck connection) leaves the program
// with output it cannot write; a request to end still ends it at once, and
// the terminal gets its modes back.
class StuckTerminal : public testing::TestWithParam<int> {};

// Every SIGWINCH makes a whole repaint; nobody reads them, until the
// kernel's buffer is full and the program holds output back.
bool stall_in_a_write(Driven& run) { return faults::stall_output(run.app); }

// A terminal that answers nothing, so that the kernel's buffer can fill.
const pty_driver::Options SILENT = pty_driver::Options().answering_nothing();

// The ending's wait for a stalled terminal is bounded well under 100 ms;
// the bound checked leaves a loaded machine its margin.
constexpr std::chrono::milliseconds ENDING_BOUND{300};

// Ended, not yet waited for, within the bound while still nothing is read.
bool ends_within_the_bound(pid_t pid) {
  for (auto end = std::chrono::steady_clock::now() + ENDING_BOUND; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
    if (faults::process_state(pid) == 'Z') return true;
  }
  return false;
}

TEST_P(StuckTerminal, DoesNotKeepTheProgramFromEnding) {
  Driven run(WAITS_AND_ANSWERS[0], SILENT);
  ASSERT_TRUE(run.reached);
  pid_t pid = run.app.pid();
  ASSERT_TRUE(stall_in_a_write(run)) << "the program never blocked writing to the terminal";

  run.app.send_signal(GetParam());
  EXPECT_TRUE(ends_within_the_bound(pid))
      << "still running " << ENDING_BOUND.count() << " ms after the signal, state " << faults::process_state(pid);
  run.app.read_everything();
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(128 + GetParam()));
  EXPECT_EQ(pty_driver::mode_difference(run.app.initial_modes(), run.app.modes()), "");
}

// The frame the signal cut off is dropped and its last sequence ended:
// the shell's next byte shows as itself at column 1, the cursor is shown
// and autowrap is on, as the terminal reads the program's whole output.
TEST_P(StuckTerminal, LeavesTheCursorShownAndAutowrapOn) {
  Driven run(WAITS_AND_ANSWERS[0], SILENT);
  ASSERT_TRUE(run.reached);
  ASSERT_TRUE(stall_in_a_write(run)) << "the program never blocked writing to the terminal";
  run.app.send_signal(GetParam());
  EXPECT_TRUE(ends_within_the_bound(run.app.pid()));
  run.app.read_everything();
  ASSERT_EQ(run.app.wait_exit(), ExitStatus::exited(128 + GetParam()));

  pty_driver::Emulator terminal;
  terminal.feed(run.app.output());
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_EQ(terminal.cursor_column(), 1);
  int row = terminal.cursor_row();
  terminal.feed("Z");  // a final byte: a sequence left open would swallow it
  EXPECT_EQ(terminal.cell(row, 1), "Z") << "the shell's first byte";
  terminal.feed("\x1b[1;80HXY");
  EXPECT_EQ(terminal.cell(2, 1), "Y") << "autowrap is off";
}

// A newer screen waits behind the pending output when the signal comes,
// the terminal still there: SIGTERM draws it as the last screen, while
// after SIGHUP the screen the terminal last got stays and only the fresh
// row below it follows. The program is held stopped while the terminal
// reads what was pending, so that there is room when it ends.
TEST_P(StuckTerminal, ANewerScreenWaitingGoesOutOnlyIfTheTerminalDidNotHangUp) {
  Driven run(WAITS_AND_ANSWERS[0], SILENT);
  ASSERT_TRUE(run.reached);
  ASSERT_TRUE(stall_in_a_write(run)) << "the program never blocked writing to the terminal";
  run.app.send("Q");  // echoed into the screen that now waits
  // Nothing is read meanwhile, so the session's waits would sleep their
  // whole time: the input is looked at here.
  for (int look = 0; look < 500 && run.app.unread_input() != 0; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(run.app.unread_input(), 0) << "the program never read the key";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // and took it as a key
  run.app.send_signal(SIGSTOP);
  ASSERT_TRUE(run.app.wait_stopped());
  run.app.read_everything();
  ASSERT_TRUE(run.app.wait_quiet());
  run.app.send_signal(GetParam());
  run.app.send_signal(SIGCONT);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(128 + GetParam()));
  EXPECT_EQ(pty_driver::mode_difference(run.app.initial_modes(), run.app.modes()), "");
  std::string shown = run.expected;
  if (GetParam() != SIGHUP) shown = faults::model_after(WAITS_AND_ANSWERS[0].program, WAITS_AND_ANSWERS[0].keys + "Q");
  std::string last = program_model::after_fresh_row(shown);
  EXPECT_EQ(run.app.picture(), last) << program_model::side_by_side(last, run.app.picture());
}

std::string signal_name(const testing::TestParamInfo<int>& signal) { return sigabbrev_np(signal.param); }

INSTANTIATE_TEST_SUITE_P(Programs, StuckTerminal, testing::Values(SIGTERM, SIGHUP), signal_name);

// A signal that kills at once (a quit or a user signal from outside, an
// abort, a timer the program never set) still gets the terminal its modes
// back, autowrap on and the cursor shown, and a fresh row, before the
// program dies.
class FatalSignal : public testing::TestWithParam<int> {};

TEST_P(FatalSignal, TheProgramDiesOfItWithTheModesBack) {
  rlimit core{};
  getrlimit(RLIMIT_CORE, &core);
  core.rlim_cur = 0;  // no core files from the deaths below
  setrlimit(RLIMIT_CORE, &core);
  const Place& place = WAITS_AND_ANSWERS[0];  // the title prompt, the answer begun on row 22
  Driven run(place);
  ASSERT_TRUE(run.reached);
  ASSERT_FALSE(run.app.autowrap()) << "the program draws with autowrap off";

  run.app.send_signal(GetParam());
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::killed(GetParam()));
  EXPECT_EQ(pty_driver::mode_difference(run.app.initial_modes(), run.app.modes()), "");
  EXPECT_EQ(program_model::picture_rows(run.app.picture()), program_model::picture_rows(run.expected));
  EXPECT_EQ(run.app.cursor_row(), 23);
  EXPECT_EQ(run.app.cursor_column(), 1);
  EXPECT_TRUE(run.app.autowrap());
  EXPECT_TRUE(run.app.cursor_visible());
}

INSTANTIATE_TEST_SUITE_P(Programs, FatalSignal,
                         testing::Values(SIGQUIT, SIGABRT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU), signal_name);

}  // namespace
