// The programs end cleanly however they are stopped from outside: the
// terminal closed under them, SIGTERM or SIGHUP at a key wait or halfway
// through an answer.
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/pty/fault_driver.h"

namespace {

using core::Program;
using faults::Driven;
using faults::Place;
using pty_driver::ExitStatus;

const Place WAITS_AND_ANSWERS[] = {
    {"ombru_title_prompt_answer_begun", Program::Ombru, "ab"},
    {"ombru_guidance_pause", Program::Ombru, "\r\r"},
    {"ombru_primary_number_answer_begun", Program::Ombru, "\r\r\rx\r4"},
    {"ombru_key_wait_before_a_coin_throw", Program::Ombru, "\r\r\r\r"},
    {"sorvel_help_prompt_answer_begun", Program::Sorvel, "\rhe"},
    {"sorvel_heads_answer_begun", Program::Sorvel, "\r\r\ry\r2"},
};

std::string place_name(const testing::TestParamInfo<Place>& info) { return info.param.name; }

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
    ADD_FAILURE() << "still running a second after the hangup, state " << faults::process_state(pid)
                  << ", CPU seconds " << faults::cpu_seconds_of(pid) - used_before << " since";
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
// terminal's modes as they were. After SIGTERM the last screen is still
// shown and the shell gets a fresh row below the cursor; after SIGHUP
// nothing more is written.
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
  std::string last = c.signo == SIGHUP ? run.expected : program_model::after_fresh_row(run.expected);
  EXPECT_EQ(run.app.picture(), last) << program_model::side_by_side(last, run.app.picture());
  EXPECT_TRUE(run.app.cursor_visible());
}

std::vector<SignalCase> signal_cases() {
  std::vector<SignalCase> cases;
  for (const Place& place : WAITS_AND_ANSWERS) {
    for (int signo : {SIGTERM, SIGHUP}) cases.push_back({place, signo});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, SignalFromOutside, testing::ValuesIn(signal_cases()), signal_case_name);

// A terminal that stops reading (a stuck connection) leaves the program
// blocked in a write; a request to end still ends it at once, and the
// terminal gets its modes back.
class StuckTerminal : public testing::TestWithParam<int> {};

TEST_P(StuckTerminal, DoesNotKeepTheProgramFromEnding) {
  Driven run(WAITS_AND_ANSWERS[0]);
  ASSERT_TRUE(run.reached);
  pid_t pid = run.app.pid();
  // Every SIGWINCH makes a whole repaint; nobody reads them from now on.
  bool stuck = false;
  for (int sent = 0; sent < 5000 && !stuck; ++sent) {
    kill(pid, SIGWINCH);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stuck = faults::blocking_syscall(pid) == SYS_write;
  }
  ASSERT_TRUE(stuck) << "the program never blocked writing to the terminal";

  run.app.send_signal(GetParam());
  bool ended = false;
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
       !ended && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
    ended = faults::process_state(pid) == 'Z';  // ended, not yet waited for; still nothing read
  }
  EXPECT_TRUE(ended) << "still running a second after the signal, state " << faults::process_state(pid);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(128 + GetParam()));
  EXPECT_EQ(pty_driver::mode_difference(run.app.initial_modes(), run.app.modes()), "");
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

INSTANTIATE_TEST_SUITE_P(Programs, FatalSignal, testing::Values(SIGQUIT, SIGABRT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU), signal_name);

}  // namespace
