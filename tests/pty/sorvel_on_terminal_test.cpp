// One whole consultation of the real program on a pseudo-terminal, read
// through a terminal emulator: at every key wait the terminal shows exactly
// the screen the in-memory run shows at that wait, and after the farewell
// the terminal has its modes back with the last screen still on it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/memory_terminal.h"
#include "tests/pty/pty_driver.h"
#include "tests/support/farewell_clock.h"
#include "tests/support/key_script.h"
#include "tests/support/program_model.h"

namespace {

using program_model::Program;

// The worked example, one key press at a time: title, help, guidance,
// real coins 3 1 1 1 1 1, Winter, every layer, the summary and "n", with a
// snap() mark before each key.
void consultation(console::MemoryTerminal& memory) {
  const std::vector<std::string> keys = program_model::whole_consultation(Program::Sorvel);
  for (std::size_t i = 0; i < keys.size(); ++i) memory.snap("before key " + std::to_string(i + 1)).type(keys[i]);
}

// The seven screens the farewell can leave.
std::vector<std::string> farewell_screens() {
  std::vector<std::string> pictures;
  for (int pick = 1; pick <= 7; ++pick) {
    program_model::ModelRun run = program_model::run_model(
        Program::Sorvel,
        [](console::MemoryTerminal& memory) {
          consultation(memory);
          memory.type(key_script::text(" "));  // the notice of pick 5 waits for a key
        },
        testing_support::clock_for_farewell(pick));
    EXPECT_EQ(run.status, 0) << "farewell pick " << pick;
    pictures.push_back(run.last.picture);
  }
  return pictures;
}

TEST(SorvelOnTerminal, WholeConsultationMatchesTheInMemoryScreensAtEveryWait) {
  const std::vector<std::string> keys = program_model::whole_consultation(Program::Sorvel);
  const program_model::ModelRun memory =
      program_model::run_model(Program::Sorvel, consultation, testing_support::clock_for_farewell(1));
  EXPECT_EQ(memory.status, 0);
  ASSERT_EQ(memory.waits.size(), keys.size());
  std::vector<std::string> expected;
  for (const console::Snapshot& wait : memory.waits) expected.push_back(wait.picture);

  pty_driver::PtySession app(SORVEL_PATH);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(app.wait_until([&] { return app.picture() == expected[i]; }))
        << "at the wait before key " << i + 1 << "\nexpected:\n"
        << expected[i] << "terminal:\n"
        << app.picture();
    app.send(keys[i]);
  }

  // The farewell: a saying, an empty row, or the notice, which waits for a key.
  ASSERT_TRUE(app.wait_quiet());
  if (app.screen().contains("NOTICE TO USERS OF OMBRU")) app.send(key_script::text(" "));
  EXPECT_EQ(app.wait_exit(), pty_driver::ExitStatus::exited(0));
  EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
  const std::vector<std::string> farewells = farewell_screens();
  bool one_of_them = false;
  for (const std::string& picture : farewells) one_of_them = one_of_them || app.picture() == picture;
  EXPECT_TRUE(one_of_them) << "the last screen is not a farewell:\n" << app.picture();
  EXPECT_EQ(app.scrolled_rows(), 0);
}

}  // namespace
