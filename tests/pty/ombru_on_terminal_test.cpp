// The real ombru program on a pseudo-terminal, read through a terminal
// emulator: at every wait its screen must be the one the same key script
// gives on the in-memory terminal, and after the farewell the terminal gets
// its modes back and keeps the last screen.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/memory_terminal.h"
#include "console/tty/tty_clock.h"
#include "tests/pty/pty_driver.h"
#include "tests/support/farewell_clock.h"
#include "tests/support/key_script.h"
#include "tests/support/program_model.h"

namespace {

using key_script::answer;
using key_script::enter;
using key_script::text;
using pty_driver::ExitStatus;
using pty_driver::PtySession;
using pty_driver::without_wrap_marker;

struct Step {
  std::string screen;  // what the program shows while it waits
  std::string keys;    // the answer typed there
};

// Direct entry of 63 changing to 64, no help, every related screen, then
// the closing question declined. Nothing here depends on the clock.
const std::vector<Step> Consultation = {
    {"title", enter()},
    {"welcome", enter()},
    {"guidance page 1", enter()},
    {"guidance page 2", answer("x")},
    {"primary prompt", answer("63")},
    {"evolved prompt", answer("64")},
    {"figure and commentary", enter()},
    {"nuclear", enter()},
    {"opposite", enter()},
    {"variant line 1", enter()},
    {"variant line 2", enter()},
    {"variant line 3", enter()},
    {"variant line 4", enter()},
    {"variant line 5", enter()},
    {"variant line 6", enter()},
    {"closing question", answer("N")},
};

// The consultation on the in-memory terminal with the clock set so that
// the farewell draws `pick`; pick 5 (the notice) gets one more key.
program_model::ModelRun in_memory(int pick) {
  program_model::ModelRun run = program_model::run_model(
      program_model::Program::Ombru,
      [pick](console::MemoryTerminal& term) {
        for (const Step& step : Consultation) term.snap(step.screen).type(step.keys);
        if (pick == 5) term.snap("notice").type(text(" "));
      },
      testing_support::clock_for_farewell(pick));
  EXPECT_EQ(run.status, 0) << "farewell pick " << pick;
  EXPECT_EQ(run.keys_left, 0u) << "farewell pick " << pick;
  return run;
}

bool shows(PtySession& app, const std::string& picture) {
  return app.wait_until([&] { return without_wrap_marker(app.picture()) == picture; });
}

TEST(OmbruOnTerminal, ScreensMatchTheInMemoryRunAndTheLastScreenStays) {
  // The farewell depends on the time of day the real program reads, so
  // every possible ending is worked out; the screens before it are not.
  std::map<int, program_model::ModelRun> endings;
  for (int pick = 1; pick <= 7; ++pick) endings[pick] = in_memory(pick);
  const std::vector<console::Snapshot>& waits = endings[1].waits;
  ASSERT_EQ(waits.size(), Consultation.size());

  PtySession app(OMBRU_PATH);
  for (std::size_t i = 0; i < Consultation.size(); ++i) {
    ASSERT_TRUE(shows(app, waits[i].picture)) << "screen \"" << Consultation[i].screen << "\"\nexpected:\n"
                                              << waits[i].picture << "terminal:\n"
                                              << app.picture();
    ASSERT_TRUE(app.wait_quiet());
    EXPECT_EQ(without_wrap_marker(app.picture()), waits[i].picture) << "screen \"" << Consultation[i].screen << "\"";
    EXPECT_TRUE(pty_driver::is_raw(app.modes()));
    app.send(Consultation[i].keys);
  }

  // The farewell the program drew; the notice (pick 5) waits for a key,
  // the other endings end the program at once.
  int drawn = 0;
  ASSERT_TRUE(app.wait_until([&] {
    std::string now = without_wrap_marker(app.picture());
    for (const auto& [pick, ending] : endings) {
      if (now == ending.last.picture) drawn = pick;
    }
    return drawn != 0;
  })) << "the screen after the closing question is none of the farewell screens:\n"
      << app.picture();
  RecordProperty("farewell_pick", drawn);
  if (drawn == 5) app.send(text(" "));
  std::optional<ExitStatus> status = app.wait_exit();
  ASSERT_TRUE(status.has_value()) << app.picture();
  EXPECT_EQ(*status, ExitStatus::exited(0));
  EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
  EXPECT_EQ(without_wrap_marker(app.picture()), endings[drawn].last.picture) << "farewell pick " << drawn;
  EXPECT_EQ(app.scrolled_rows(), 0) << "nothing may scroll the terminal";
}

// Casting by computer throws: the throws follow the clock the program read
// at start, somewhere between the test's two looks at its own clock. The
// in-memory run at one of those hundredths must give the record screen the
// terminal shows, on the rows it shows it.
TEST(OmbruOnTerminal, ComputerThrowsShowTheRecordScreenOfTheInMemoryRun) {
  // No help, the guidance pages, computer throws (the method prompt's
  // empty answer), then the six throws, one key press each.
  const std::string keys = enter(4).text("abcde ");
  double before = console::tty::local_time_of_day();
  PtySession app(OMBRU_PATH);
  ASSERT_TRUE(app.wait_for_text("O M B R U"));  // the title: the clock was read before it
  double after = console::tty::local_time_of_day();
  app.send(keys);
  ASSERT_TRUE(app.wait_for_text("Press ENTER"));
  ASSERT_TRUE(app.wait_quiet());
  std::string shown = without_wrap_marker(app.picture());

  std::string first_model;
  bool found = false;
  for (long h = std::lround(before * 100) - 2; h <= std::lround(after * 100) + 2 && !found; ++h) {
    program_model::ModelRun run = program_model::run_model(
        program_model::Program::Ombru, [&](console::MemoryTerminal& term) { term.type(keys).snap("record screen"); },
        static_cast<double>(h) / 100.0);
    ASSERT_FALSE(run.waits.empty());
    const std::string& model = run.waits.front().picture;
    if (first_model.empty()) first_model = model;
    found = model == shown;
  }
  EXPECT_TRUE(found) << "no clock of the start gives the screen shown; at the first:\n"
                     << first_model << "terminal:\n"
                     << shown;
}

}  // namespace
