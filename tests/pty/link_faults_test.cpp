// The user keeps control on a slow or stalled link: the terminal reads the
// program's output at about 1,000 bytes a second or not at all. Ctrl+C and
// fatal signals still end the program, a stop and a continue leave it
// running, a normal ending waits for its last screen, and once the
// terminal reads again it shows the shell's modes and a clean row. Keys as
// serial terminals and stray mouse modes send them. The deadlines are generous; the times are measured by
// program_bench.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "screens/farewell_pick.h"
#include "tests/pty/fault_driver.h"
#include "tests/support/farewell_clock.h"

namespace {

using faults::Driven;
using faults::ends_reading;
using faults::ends_within;
using faults::Place;
using faults::place_name;
using faults::TITLE_PROMPTS;
using program_model::Program;
using pty_driver::ExitStatus;

// What the terminal shows once it has read everything: the shell's modes
// back and its next byte at column 1 of an empty row.
void expect_shell_on_a_clean_row(pty_driver::PtySession& app) {
  EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
  EXPECT_EQ(app.file_flags() & O_NONBLOCK, 0) << "the terminal was blocking before";
  pty_driver::Emulator terminal;
  terminal.feed(app.output());
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_TRUE(terminal.autowrap());
  EXPECT_EQ(terminal.cursor_column(), 1);
  int row = terminal.cursor_row();
  EXPECT_EQ(terminal.row_text(row), std::string(80, ' ')) << "the shell's row holds text";
  terminal.feed("Z");  // a sequence left open would swallow it
  EXPECT_EQ(terminal.cell(row, 1), "Z");
}

// The screens in between (all but the first and the last of `screens`)
// that showed whole while the terminal read `output` from byte `from` on.
// Each is told by a row of text that neither the first nor the last screen
// has there, looked at after every byte; -1 stands for "none has such a
// row", so that the check cannot pass for want of one.
std::vector<int> screens_between_shown(const std::string& output, std::size_t from,
                                       const std::vector<std::string>& screens) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(screens.size());
  for (const std::string& screen : screens) rows.push_back(program_model::picture_rows(screen));
  struct Telltale {
    int screen;
    std::size_t row;
  };
  std::vector<Telltale> telltales;
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    for (std::size_t r = 0; r < rows[i].size(); ++r) {
      const std::string& text = rows[i][r];
      if (text.find_first_not_of(' ') != std::string::npos && text != rows.front()[r] && text != rows.back()[r]) {
        telltales.push_back({static_cast<int>(i), r});
        break;
      }
    }
  }
  if (telltales.empty()) return {-1};
  pty_driver::Emulator terminal;
  terminal.feed(std::string_view(output).substr(0, from));
  std::vector<int> shown;
  for (std::size_t at = from; at < output.size() && !telltales.empty(); ++at) {
    terminal.feed(std::string_view(output).substr(at, 1));
    std::erase_if(telltales, [&](const Telltale& t) {
      if (terminal.row_text(static_cast<int>(t.row) + 1) != rows[static_cast<std::size_t>(t.screen)][t.row])
        return false;
      shown.push_back(t.screen);
      return true;
    });
  }
  return shown;
}

// A terminal that answers the program's questions holds the program's
// frames back itself: one is in flight until the answer comes. One that
// answers nothing lets the kernel's buffer fill.
struct LinkCase {
  Place place;
  int rate;      // bytes a second the terminal reads; 0 for none
  bool answers;  // whether the terminal answers the program's questions
};

void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << c.place.name << " at " << c.rate << " B/s" << (c.answers ? "" : ", answering nothing");
}

std::string link_name(const testing::TestParamInfo<LinkCase>& info) {
  std::string name = info.param.place.name;
  if (info.param.rate == 0) {
    name += "_stalled";
  } else {
    name += '_';
    name += std::to_string(info.param.rate);
    name += "_Bps";
  }
  return info.param.answers ? name : name + "_silent";
}

std::vector<LinkCase> link_cases() {
  std::vector<LinkCase> cases;
  for (const Place& place : TITLE_PROMPTS) {
    for (int rate : {0, 960}) {
      for (bool answers : {true, false}) cases.push_back({place, rate, answers});
    }
  }
  return cases;
}

pty_driver::Options link_options(const LinkCase& c) {
  pty_driver::Options options;
  options.answers = c.answers;
  return options;
}

// Output on its way while the terminal reads at the case's rate: the
// kernel's buffer full (a terminal that answers nothing), or a repaint in
// flight with a newer one waiting for its answer.
testing::AssertionResult hold_output_back(pty_driver::PtySession& app, const LinkCase& c) {
  if (!c.answers) {
    if (!faults::stall_output(app)) return testing::AssertionFailure() << "the kernel's buffer never filled";
  } else {
    app.read_at(0);
    for (int i = 0; i < 3; ++i) {
      kill(app.pid(), SIGWINCH);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  app.read_at(c.rate);
  return testing::AssertionSuccess();
}

class SlowLink : public testing::TestWithParam<LinkCase> {};

// The program holds a frame back (the kernel's buffer full, or a frame in
// flight); then Ctrl+C, and keys typed after it that must not reach the
// shell. On a stalled link, the answer to the question behind the frame in
// flight is the one thing that can reach the shell: once passed on, a
// question cannot be taken back, and the program waits for its answer
// only so long.
TEST_P(SlowLink, CtrlCEndsTheProgramWhileTheTerminalReadsNothingMore) {
  const LinkCase& c = GetParam();
  Driven run(c.place, link_options(c));
  ASSERT_TRUE(run.reached);
  ASSERT_TRUE(hold_output_back(run.app, c));
  run.app.send(std::string(pty_driver::keys::CTRL_C) + std::string(200, 'k'));
  bool ended = c.rate == 0 ? ends_within(run.app.pid(), std::chrono::milliseconds(3000))
                           : ends_reading(run.app, std::chrono::milliseconds(3000));
  EXPECT_TRUE(ended) << "still running 3 s after Ctrl+C, state " << faults::process_state(run.app.pid());

  run.app.read_everything();
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(130));
  const std::string_view late_answer = "\x1b[?1;2c";  // the emulator's device attributes
  bool answer_may_come_late = c.answers && c.rate == 0;
  if (!answer_may_come_late) expect_shell_on_a_clean_row(run.app);
  // The output pending at the Ctrl+C was dropped, so "*Break*" went out at
  // once, on a row of its own just above the shell's.
  pty_driver::Emulator terminal;
  terminal.feed(run.app.output());
  ASSERT_GT(terminal.cursor_row(), 1);
  EXPECT_EQ(terminal.row_text(terminal.cursor_row() - 1), "*Break*" + std::string(73, ' '))
      << "the row above the shell's";
  termios raw = run.app.modes();
  cfmakeraw(&raw);  // so that a partial line counts as unread input too
  run.app.set_modes(raw);
  if (answer_may_come_late) {
    int unread = run.app.unread_input();
    EXPECT_TRUE(unread == 0 || unread == static_cast<int>(late_answer.size()))
        << unread << " bytes for the shell: keys typed after Ctrl+C, not only a late answer";
  } else {
    EXPECT_EQ(run.app.unread_input(), 0) << "keys typed after Ctrl+C are left for the shell";
  }
}

// A stop asked for and continued, the output stalled all along: the
// program runs on once continued, also after the terminal reads again,
// and its screen is whole. Ctrl+Z typed is read and acted on while output
// is pending; SIGTSTP and SIGCONT from outside come at once.
TEST_P(SlowLink, StopThenContinueLeavesTheProgramRunning) {
  const LinkCase& c = GetParam();
  for (bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "Ctrl+Z typed, then SIGCONT" : "SIGTSTP and SIGCONT");
    Driven run(c.place, link_options(c).with_job_control());
    ASSERT_TRUE(run.reached);
    ASSERT_TRUE(hold_output_back(run.app, c));
    if (typed) {
      run.app.send(pty_driver::keys::CTRL_Z);
      ASSERT_TRUE(run.app.wait_stopped(std::chrono::milliseconds(3000))) << "Ctrl+Z waits behind the output";
    } else {
      run.app.send_signal(SIGTSTP);
    }
    run.app.send_signal(SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(run.app.stopped()) << "stopped while the terminal reads nothing";
    run.app.read_everything();
    ASSERT_TRUE(run.app.wait_quiet());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(run.app.stopped()) << "the stop was made after the continue, once the terminal read";
    ASSERT_TRUE(run.app.running());
    EXPECT_TRUE(faults::shows(run.app, run.expected));
    EXPECT_TRUE(pty_driver::is_raw(run.app.modes()));
    run.app.send(pty_driver::keys::CTRL_C);
    EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(130));
  }
}

// Keys for several screens typed while the terminal reads slowly or not
// at all: once the terminal has read what was pending it shows the newest
// screen exactly. The screens in between never show, the newest going as
// one frame from what the terminal shows, where the program holds the
// frames back: always for a terminal that answers its questions, and for
// one that answers nothing once the kernel's buffer is full (stalled; at
// 960 B/s the kernel's buffers take each of these small frames at once
// from such a terminal, so nothing waits and each screen shows).
TEST_P(SlowLink, TheNewestScreenShowsExactlyOnceTheTerminalCatchesUp) {
  const LinkCase& c = GetParam();
  Driven run(c.place, link_options(c));
  ASSERT_TRUE(run.reached);
  const std::string keys = c.place.program == Program::Ombru ? "\r\r\rx\r" : "\r\r\ry\r";
  // Stalled with a terminal that answers nothing: the kernel's buffer is
  // full first, so the program holds the frames back itself.
  if (c.rate == 0 && !c.answers) {
    ASSERT_TRUE(faults::stall_output(run.app));
  }
  run.app.read_at(c.rate);
  const std::size_t before_keys = run.app.output().size();
  std::vector<std::string> screens;
  for (std::size_t typed = 0; typed <= keys.size(); ++typed) {
    screens.push_back(faults::model_after(c.place.program, keys.substr(0, typed)));
  }
  for (char key : keys) {
    run.app.send(std::string(1, key));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  if (c.rate == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    run.app.read_everything();
  }
  EXPECT_TRUE(faults::shows(run.app, faults::model_after(c.place.program, keys), pty_driver::Duration(20000)));
  if (c.rate == 0 || c.answers) {
    // To a terminal that answers, the first key's screen goes out at once:
    // it is the frame in flight, and the screens after it wait.
    if (c.answers) screens.erase(screens.begin());
    EXPECT_EQ(screens_between_shown(run.app.output(), before_keys, screens), std::vector<int>{})
        << "screens in between were sent while a frame was pending";
  }
  run.app.read_everything();
  run.app.send(pty_driver::keys::CTRL_C);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(130));
}

INSTANTIATE_TEST_SUITE_P(Programs, SlowLink, testing::ValuesIn(link_cases()), link_name);

// A consultation ended normally while the terminal reads nothing: the
// program waits for its last screen to go out however long that takes (a
// normal ending is never cut short), and once the terminal reads again it
// shows the farewell whole. The notice farewell waits for one more key,
// which is then the way out.
class StalledLinkEnding : public testing::TestWithParam<Program> {};

TEST_P(StalledLinkEnding, TheFarewellShowsWholeOnceTheTerminalReadsAgain) {
  const Program program = GetParam();
  std::vector<std::string> steps = program_model::whole_consultation(program);
  const std::string closing = steps.back();
  steps.pop_back();
  std::string to_closing;
  for (const std::string& step : steps) to_closing += step;
  // The farewell follows the clock the program read at its start: each one
  // it may draw, as the terminal keeps it.
  std::vector<std::string> farewells;
  for (int pick = 1; pick <= screens::FAREWELL_PICKS; ++pick) {
    program_model::ModelRun model = program_model::run_model(
        program, [&](console::MemoryTerminal& term) { term.type(to_closing + closing + (pick == 5 ? " " : "")); },
        testing_support::clock_for_farewell(pick));
    ASSERT_EQ(model.status, 0) << "farewell pick " << pick;
    farewells.push_back(program_model::after_fresh_row(model.last.picture));
  }

  // A terminal that answers nothing lets the kernel's buffer fill, and the
  // program waits for it to take the last screen; one that answers gets
  // the last screen at about 1,000 bytes a second, behind the frame in
  // flight.
  for (bool answers : {false, true}) {
    SCOPED_TRACE(answers ? "a terminal that answers, at 960 B/s" : "a terminal that answers nothing, stalled");
    pty_driver::Options options;
    options.answers = answers;
    Driven run({"closing_question", program, to_closing}, options);
    ASSERT_TRUE(run.reached);
    std::string key = closing;
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round == 1 ? "the closing answer" : "the key after the notice");
      if (answers) {
        run.app.read_at(960);
        run.app.send(key);
        ASSERT_TRUE(run.app.wait_until(
            [&] { return !run.app.running() || run.app.screen().contains("NOTICE TO USERS OF OMBRU"); },
            pty_driver::Duration(20000)));
      } else {
        ASSERT_TRUE(faults::stall_output(run.app));
        run.app.send(key);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        char state = faults::process_state(run.app.pid());
        EXPECT_TRUE(state != 'Z' && state != '\0') << "ended while its last screen was still pending";
      }
      run.app.read_everything();
      ASSERT_TRUE(run.app.wait_until(
          [&] { return !run.app.running() || run.app.screen().contains("NOTICE TO USERS OF OMBRU"); }));
      if (!run.app.running()) break;
      key = " ";
    }
    EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(0));
    const std::string shown = pty_driver::without_wrap_marker(run.app.picture());
    auto drawn = std::find(farewells.begin(), farewells.end(), shown);
    ASSERT_NE(drawn, farewells.end()) << "the last screen is none of the farewells, whole:\n" << shown;
    RecordProperty(answers ? "farewell_pick_answering" : "farewell_pick",
                   static_cast<int>(drawn - farewells.begin()) + 1);
  }
}

std::string program_name(const testing::TestParamInfo<Program>& info) {
  return info.param == Program::Ombru ? "ombru" : "sorvel";
}

INSTANTIATE_TEST_SUITE_P(Programs, StalledLinkEnding, testing::Values(Program::Ombru, Program::Sorvel), program_name);

// A fault while nothing is read: the emergency write takes what fits and
// the process dies of the signal.
struct FatalCase {
  Place place;
  int signo;
};

void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.place.name << " " << strsignal(c.signo); }

std::string fatal_name(const testing::TestParamInfo<FatalCase>& info) {
  return info.param.place.name + "_" + sigabbrev_np(info.param.signo);
}

class StalledFatalSignal : public testing::TestWithParam<FatalCase> {};

TEST_P(StalledFatalSignal, TheProcessDiesOfIt) {
  rlimit core{};
  getrlimit(RLIMIT_CORE, &core);
  core.rlim_cur = 0;
  setrlimit(RLIMIT_CORE, &core);
  const FatalCase& c = GetParam();
  Driven run(c.place, pty_driver::Options().answering_nothing());
  ASSERT_TRUE(run.reached);
  ASSERT_TRUE(faults::stall_output(run.app));
  run.app.send_signal(c.signo);
  EXPECT_TRUE(ends_within(run.app.pid(), std::chrono::milliseconds(3000)))
      << "still alive 3 s after the signal, state " << faults::process_state(run.app.pid());
  run.app.read_everything();
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::killed(c.signo));
  EXPECT_EQ(pty_driver::mode_difference(run.app.initial_modes(), run.app.modes()), "");
  EXPECT_EQ(run.app.file_flags() & O_NONBLOCK, 0) << "the terminal was blocking before";
}

std::vector<FatalCase> fatal_cases() {
  std::vector<FatalCase> cases;
  for (const Place& place : TITLE_PROMPTS) {
    for (int signo : {SIGSEGV, SIGABRT}) cases.push_back({place, signo});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, StalledFatalSignal, testing::ValuesIn(fatal_cases()), fatal_name);

// Keys as terminals send them, on both programs at their title prompt: each
// form of Enter goes on to the welcome screen only (one Enter, not two), an
// X10 mouse report types nothing into the answer begun.
struct KeysCase {
  const char* name;
  std::string sent;   // typed at the title prompt
  std::string model;  // the keys they mean, in their plainest bytes (Ctrl+A for a key that means nothing)
};

class KeysFromRealTerminals : public testing::TestWithParam<Place> {};

TEST_P(KeysFromRealTerminals, EachFormIsTheKeyItMeans) {
  const KeysCase cases[] = {
      {"CR LF", "\r\n", "\r"},
      {"CR NUL", std::string("\r\0", 2), "\r"},
      {"an X10 mouse report after a begun answer", "ab\x1b[M !!", "ab\x01"},
  };
  for (const KeysCase& k : cases) {
    SCOPED_TRACE(k.name);
    Driven run(GetParam());
    ASSERT_TRUE(run.reached);
    run.app.send(k.sent);
    EXPECT_TRUE(faults::shows(run.app, faults::model_after(GetParam().program, k.model)));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // nothing more comes of the keys
    EXPECT_TRUE(faults::shows(run.app, faults::model_after(GetParam().program, k.model), pty_driver::Duration(0)));
  }
}

// Esc and Ctrl+Z at once: the Esc is refused, and the program stops.
TEST_P(KeysFromRealTerminals, EscThenCtrlZStillStops) {
  Driven run(GetParam(), pty_driver::Options().with_job_control());
  ASSERT_TRUE(run.reached);
  run.app.send("\x1b\x1a");
  EXPECT_TRUE(run.app.wait_stopped()) << "Esc and Ctrl+Z were taken as one key";
  run.app.send_signal(SIGCONT);
  EXPECT_TRUE(faults::shows(run.app, run.expected));
  run.app.send(pty_driver::keys::CTRL_C);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(130));
}

INSTANTIATE_TEST_SUITE_P(Programs, KeysFromRealTerminals, testing::ValuesIn(TITLE_PROMPTS), place_name);

}  // namespace
