// Output to a terminal that is slow to read or whose file another process
// made non-blocking: the program waits for it, however long, and goes on.
#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/pty/fault_driver.h"

namespace {

using faults::Driven;
using program_model::Program;
using pty_driver::ExitStatus;

// A shell or a background job on the same terminal may set O_NONBLOCK on
// it. Then nothing is read for 4 s while the program repaints at every
// SIGWINCH: once the terminal reads again the next Enter draws its screen,
// and Ctrl+C ends with the modes back, the cursor shown and the flags as
// the other process left them (the program works on a description of
// its own and never changes them).
TEST(NonBlockingTerminal, StalledFourSecondsTheNextEnterStillDrawsItsScreen) {
  Driven run({"ombru_title_prompt", Program::Ombru, ""});
  ASSERT_TRUE(run.reached);
  int flags = run.app.file_flags() & ~O_NONBLOCK;  // as before the program started
  run.app.set_file_flags(flags | O_NONBLOCK);
  pid_t pid = run.app.pid();
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4); std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
    kill(pid, SIGWINCH);
  }

  run.app.send(pty_driver::keys::ENTER);
  EXPECT_TRUE(faults::shows(run.app, faults::model_after(Program::Ombru, "\r")));
  run.app.send(pty_driver::keys::CTRL_C);
  EXPECT_EQ(run.app.wait_exit(), ExitStatus::exited(130));
  EXPECT_EQ(pty_driver::mode_difference(run.app.initial_modes(), run.app.modes()), "");
  EXPECT_TRUE(run.app.cursor_visible());
  EXPECT_TRUE(run.app.output().ends_with("\x1b[?7h\x1b[?25h")) << "autowrap back on at the end";
  EXPECT_EQ(run.app.file_flags(), flags | O_NONBLOCK);
}

}  // namespace
