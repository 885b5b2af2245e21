// One whole consultation of the real program on a pseudo-terminal, read
// through a terminal emulator: at every key wait the terminal shows exactly
// the screen the in-memory run shows at that wait, and after the farewell
// the terminal has its modes back with the last screen still on it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/memory_terminal.h"
#include "sorvel/farewell.h"
#include "sorvel/run.h"
#include "tests/pty/pty_driver.h"
#include "tests/sorvel/sorvel_keys.h"
#include "tests/support/farewell_clock.h"
#include "tests/support/golden.h"
#include "tests/support/key_script.h"

namespace {

// The worked example, one key press at a time: title, help, guidance,
// real coins 3 1 1 1 1 1, Winter, every layer, the summary and "n".
std::vector<std::string> consultation_keys() {
  using key_script::enter;
  key_script::Keys keys = enter(3).answer("y");
  for (char heads : std::string("311111")) keys.answer(std::string(1, heads));
  keys.enter().answer("5").enter(7).answer("n");
  return keys.presses();
}

// The screen at the wait before each key, on the in-memory terminal.
std::vector<std::string> expected_waits(const std::vector<std::string>& keys) {
  console::MemoryTerminal memory;
  memory.set_clock(testing_support::clock_for_farewell(1));
  for (std::size_t i = 0; i < keys.size(); ++i) memory.snap("before key " + std::to_string(i + 1)).type(keys[i]);
  EXPECT_EQ(testing_support::run_on(memory, sorvel::run), 0);
  std::vector<std::string> pictures;
  for (const auto& snap : memory.snapshots()) pictures.push_back(pty_driver::without_wrap_marker(snap.picture));
  return pictures;
}

// The seven screens the farewell can leave.
std::vector<std::string> farewell_screens() {
  std::vector<std::string> pictures;
  for (int pick = 1; pick <= 7; ++pick) {
    console::MemoryTerminal memory;
    memory.set_clock(testing_support::clock_for_farewell(pick));
    memory.type(key_script::text(" "));  // the notice of pick 5 waits for a key
    testing_support::run_on(memory, [](console::Console& con) {
      con.seed_random();
      sorvel::show_farewell(con);
    });
    pictures.push_back(pty_driver::without_wrap_marker(console::screen_picture(memory.shown())));
  }
  return pictures;
}

TEST(SorvelOnTerminal, WholeConsultationMatchesTheInMemoryScreensAtEveryWait) {
  const std::vector<std::string> keys = consultation_keys();
  const std::vector<std::string> expected = expected_waits(keys);
  ASSERT_EQ(expected.size(), keys.size());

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
