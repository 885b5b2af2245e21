// Random sessions of both programs on a pseudo-terminal: random keys at
// random speeds, a terminal that reads at full speed, slowly or not at
// all, answers the program's questions or not, and is resized; then one of
// the endings (Ctrl+C, SIGTERM, SIGINT or SIGHUP from outside, the terminal
// closed). Every ending comes within its bound with its status, the modes
// come back, and the terminal gets the whole way out: once it has read
// everything, it shows the cursor, wraps again, and the shell's first byte
// lands at column 1 of a row. A failure names the session's seed;
// OMBRU_RANDOM_SESSIONS=N runs N sessions instead of the usual few, and
// OMBRU_RANDOM_SEED=S starts from seed S instead of 1.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/pty/fault_driver.h"

namespace {

using program_model::Program;
using pty_driver::ExitStatus;
using pty_driver::PtySession;

enum class Ending { CtrlC, Term, Int, Hup, Closed };

const char* ending_name(Ending e) {
  switch (e) {
    case Ending::CtrlC: return "Ctrl+C";
    case Ending::Term: return "SIGTERM";
    case Ending::Int: return "SIGINT";
    case Ending::Hup: return "SIGHUP";
    case Ending::Closed: return "terminal closed";
  }
  return "";
}

int expected_status(Ending e) {
  switch (e) {
    case Ending::CtrlC: return 130;
    case Ending::Term: return 128 + SIGTERM;
    case Ending::Int: return 128 + SIGINT;
    case Ending::Hup:
    case Ending::Closed: return 128 + SIGHUP;
  }
  return -1;
}

// The slowest an ending may be: the wait for answers still on their way
// (a second) and the way out's short while, with room for a loaded machine.
constexpr std::chrono::milliseconds ENDING_BOUND{2500};
constexpr std::string_view WAY_OUT = "\x1b[?7h\x1b[?25h";  // autowrap on, cursor shown

const std::string_view KEYS[] = {"\r", "1", "2", "4", "6", "9", "x", "y", "n", "a", " ", "\x7f", "\x1b[D", "\x1b[C"};
const int RATES[] = {-1, -1, 9600, 960, 0};

int setting(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : otherwise;
}

void run_session(unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Program program = pick(2) == 0 ? Program::Ombru : Program::Sorvel;
  pty_driver::Options options;
  options.answers = pick(4) != 0;
  Ending ending = static_cast<Ending>(pick(5));
  SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << (program == Program::Ombru ? "ombru" : "sorvel")
                                  << (options.answers ? "" : ", a terminal answering nothing") << ", ending by "
                                  << ending_name(ending));
  PtySession app(faults::program_path(program), options);
  ASSERT_TRUE(faults::shows(app, faults::model_after(program, "")));

  int steps = 5 + pick(40);
  for (int i = 0; i < steps; ++i) {
    switch (pick(10)) {
      case 0: app.read_at(RATES[pick(static_cast<int>(std::size(RATES)))]); break;
      case 1: kill(app.pid(), SIGWINCH); break;
      default: app.send(KEYS[pick(static_cast<int>(std::size(KEYS)))]); break;
    }
    app.wait_until([] { return false; }, std::chrono::milliseconds(pick(30)));
    if (!app.running()) return;  // a farewell typed by chance: a normal ending, not one of these
  }

  std::size_t before_ending = app.output().size();
  switch (ending) {
    case Ending::CtrlC: app.send(pty_driver::keys::CTRL_C); break;
    case Ending::Term: app.send_signal(SIGTERM); break;
    case Ending::Int: app.send_signal(SIGINT); break;
    case Ending::Hup: app.send_signal(SIGHUP); break;
    case Ending::Closed: app.close_terminal(); break;
  }
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(faults::ends_reading(app, ENDING_BOUND))
      << "still running " << ENDING_BOUND.count() << " ms after the ending";
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  if (ending != Ending::Closed) app.read_everything();
  EXPECT_EQ(app.wait_exit(), ExitStatus::exited(expected_status(ending))) << "after " << took.count() << " ms";
  if (ending == Ending::Closed) return;  // nobody reads the way out, nor the modes
  EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");

  // The output up to the way out's end; a late answer may follow it.
  const std::string& output = app.output();
  std::size_t way_out = output.rfind(WAY_OUT);
  ASSERT_TRUE(way_out != std::string::npos && way_out >= before_ending) << "no way out after the ending";
  pty_driver::Emulator terminal;
  terminal.feed(std::string_view(output).substr(0, way_out + WAY_OUT.size()));
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_TRUE(terminal.autowrap());
  EXPECT_EQ(terminal.cursor_column(), 1);
  int row = terminal.cursor_row();
  terminal.feed("Z");  // a sequence left open would swallow it
  EXPECT_EQ(terminal.cell(row, 1), "Z");
}

TEST(RandomSessions, EveryEndingIsBoundedAndSendsTheWholeWayOut) {
  auto base = static_cast<unsigned>(setting("OMBRU_RANDOM_SEED", 1));
  int sessions = setting("OMBRU_RANDOM_SESSIONS", 12);
  for (int i = 0; i < sessions; ++i) {
    run_session(base + static_cast<unsigned>(i));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
