// The programs among the other processes on their terminal, and what they
// ask it. They work on a description of the terminal of their own, so the
// file status flags that the shell and every job on the terminal share
// never change, however the program stops or ends; where the terminal is
// used through descriptors 0 and 1 (the console demo's "given" line, the
// way a terminal without a name is used), the flags are taken again after
// every continue. The terminal's answers never reach an answer line, one
// that shows bytes instead of UTF-8 gets a plain message and status 1, and
// Ctrl+C acts ahead of everything typed before it.
#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "console/tty/tty_terminal.h"
#include "tests/pty/fault_driver.h"
#include "tests/support/key_script.h"

namespace {

using faults::Driven;
using faults::ends_within;
using faults::Place;
using faults::place_name;
using faults::TITLE_PROMPTS;
using key_script::enter;
using program_model::Program;
using pty_driver::ExitStatus;
using pty_driver::Options;
using pty_driver::PtySession;

class SharedTerminal : public testing::TestWithParam<Place> {};

// A job writing to the terminal with plain blocking writes while the
// program draws (a repaint every 20 ms) and the terminal reads at
// 200 kB/s, so that the writes have to wait: none of them fails.
TEST_P(SharedTerminal, ABackgroundWriterLosesNothingWhileTheProgramRuns) {
  Driven run(GetParam());
  ASSERT_TRUE(run.reached);
  constexpr std::size_t COUNT = 200000;
  constexpr char MARK = '\x01';  // a byte the programs never write
  run.app.read_at(200000);
  run.app.start_background_writer(COUNT, MARK);
  std::optional<bool> done;
  for (int i = 0; i < 500 && !done; ++i) {
    kill(run.app.pid(), SIGWINCH);
    done = run.app.wait_background_writer(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(done.has_value()) << "the writer did not end";
  EXPECT_TRUE(*done) << "a write of the background job failed";
  run.app.read_everything();
  ASSERT_TRUE(run.app.wait_quiet());
  EXPECT_TRUE(faults::shows(run.app, run.expected)) << "the program's own screen";
  const std::string& seen = run.app.output();
  EXPECT_EQ(static_cast<std::size_t>(std::count(seen.begin(), seen.end(), MARK)), COUNT);
  run.app.send(pty_driver::keys::CTRL_C);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(130));
}

// The flags the shell has on the terminal stay as they were while the
// program runs, while SIGSTOP holds it (no handler runs then), and after
// SIGKILL (nothing of the program runs any more).
TEST_P(SharedTerminal, TheShellsFlagsStayAsTheyWereRunningStoppedAndKilled) {
  Driven run(GetParam(), Options().with_job_control());
  int flags = run.app.file_flags();
  ASSERT_EQ(flags & O_NONBLOCK, 0);
  ASSERT_TRUE(run.reached);
  EXPECT_EQ(run.app.file_flags(), flags) << "while it runs";
  run.app.send_signal(SIGSTOP);
  ASSERT_TRUE(run.app.wait_stopped());
  EXPECT_EQ(run.app.file_flags(), flags) << "while it is stopped";
  run.app.send_signal(SIGCONT);
  EXPECT_TRUE(faults::shows(run.app, run.expected));
  run.app.send_signal(SIGKILL);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::killed(SIGKILL));
  EXPECT_EQ(run.app.file_flags(), flags) << "after SIGKILL";
}

// Terminals answer the programs' questions (the UTF-8 probe's cursor
// report, the device attributes): none of it is taken for a key, so no
// bell rings for it and the answer begun is only what was typed.
TEST_P(SharedTerminal, TheTerminalsAnswersNeverReachAnAnswerLine) {
  Place place = GetParam();
  place.keys = "ab";
  Driven run(place);
  ASSERT_TRUE(run.reached);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(faults::shows(run.app, run.expected, pty_driver::Duration(0)));
  EXPECT_EQ(run.app.bells(), 0);
  run.app.send(pty_driver::keys::CTRL_C);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(130));
}

// A terminal that shows each byte as a character (xterm without UTF-8, a
// Latin-1 console): the screen is cleared and says in ASCII what is wrong
// and how to mend it; status 1, the modes and the cursor as before.
TEST_P(SharedTerminal, ATerminalThatShowsBytesGetsAPlainMessageAndStatus1) {
  PtySession app(faults::program_path(GetParam().program), Options().showing_bytes());
  EXPECT_EQ(app.wait_exit(), ExitStatus::exited(console::tty::NOT_UTF8_STATUS));
  std::string name = GetParam().program == Program::Ombru ? "ombru" : "sorvel";
  std::vector<std::string> message = console::tty::not_utf8_message(name);
  for (std::size_t i = 0; i < message.size(); ++i) {
    std::string row = app.row_text(static_cast<int>(i) + 1);
    EXPECT_EQ(row.substr(0, message[i].size()), message[i]);
    EXPECT_EQ(row.find_first_not_of(' ', message[i].size()), std::string::npos) << "nothing else on row " << i + 1;
  }
  for (int row = static_cast<int>(message.size()) + 1; row <= 25; ++row) {
    EXPECT_EQ(app.row_text(row), std::string(80, ' ')) << "row " << row << " was not cleared";
  }
  EXPECT_EQ(app.cursor_row(), static_cast<int>(message.size()) + 1);
  EXPECT_EQ(app.cursor_column(), 1);
  EXPECT_TRUE(app.cursor_visible());
  EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
}

// Ctrl+C behind a full input queue (a paste far past the answer's
// limit): the program ends, the keys before and after are gone.
TEST_P(SharedTerminal, CtrlCBehindAFullInputQueueEndsTheProgram) {
  Driven run(GetParam());
  ASSERT_TRUE(run.reached);
  run.app.send(std::string(4000, '7') + std::string(pty_driver::keys::CTRL_C) + std::string(50, '8'));
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(130));
  EXPECT_TRUE(run.app.screen().contains("*Break*"));
  EXPECT_EQ(run.app.unread_input(), 0) << "keys typed after Ctrl+C are left for the shell";
  EXPECT_EQ(pty_driver::mode_difference(run.app.initial_modes(), run.app.modes()), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, SharedTerminal, testing::ValuesIn(TITLE_PROMPTS), place_name);

// A number out of range rings twice, however soon the next key follows.
TEST(RangeError, RingsTwiceWhenTheNextKeyFollowsAtOnce) {
  Driven run({"ombru_primary_number", Program::Ombru, enter(3).answer("x")});
  ASSERT_TRUE(run.reached);
  int before = run.app.bells();
  run.app.send("99\r4");
  EXPECT_TRUE(run.app.wait_until([&] { return run.app.bells() - before >= 2; }));
  ASSERT_TRUE(run.app.wait_quiet());
  EXPECT_EQ(run.app.bells() - before, 2);
  run.app.send(pty_driver::keys::CTRL_C);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(130));
}

// SIGSTOP from outside (no handler sees it), then the shell brings the
// job back with O_NONBLOCK cleared, and the terminal stalls: Ctrl+C and
// SIGTERM still end the program, on its own line and on the given one.
// The terminal answers nothing, so the kernel's buffer can fill.
struct StopCase {
  const char* name;
  bool given_line;
  bool by_ctrl_c;
};

class StoppedFromOutside : public testing::TestWithParam<StopCase> {};

TEST_P(StoppedFromOutside, AStalledTerminalStillLetsItEnd) {
  const StopCase& c = GetParam();
  Options options = Options().answering_nothing().with_job_control();
  if (c.given_line) options.with_args({"", "given"});
  PtySession app(CONSOLE_DEMO, options);
  ASSERT_TRUE(app.wait_for_text("Your name: "));
  int flags = app.file_flags() & ~O_NONBLOCK;
  app.send_signal(SIGSTOP);
  ASSERT_TRUE(app.wait_stopped());
  app.set_file_flags(flags);  // the shell, as it takes the terminal back
  app.send_signal(SIGCONT);
  ASSERT_TRUE(faults::stall_output(app)) << "the kernel's buffer never filled";
  if (c.by_ctrl_c) {
    app.send(pty_driver::keys::CTRL_C);
  } else {
    app.send_signal(SIGTERM);
  }
  EXPECT_TRUE(ends_within(app.pid(), std::chrono::milliseconds(3000)))
      << "still running 3 s later, state " << faults::process_state(app.pid());
  app.read_everything();
  EXPECT_EQ(app.wait_exit(), ExitStatus::exited(c.by_ctrl_c ? 130 : 128 + SIGTERM));
  EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
  EXPECT_EQ(app.file_flags(), flags);
}

const StopCase STOP_CASES[] = {
    {"own_line_ctrl_c", false, true},
    {"own_line_sigterm", false, false},
    {"given_line_ctrl_c", true, true},
    {"given_line_sigterm", true, false},
};

std::string stop_name(const testing::TestParamInfo<StopCase>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Lines, StoppedFromOutside, testing::ValuesIn(STOP_CASES), stop_name);

}  // namespace
