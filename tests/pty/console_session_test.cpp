// The console demo on a pseudo-terminal, seen through a terminal emulator:
// what appears on the screen, what typing does, and that the terminal gets
// its modes back however the program ends.
#include <fcntl.h>
#include <signal.h>

#include <string>

#include <gtest/gtest.h>

#include "console/memory_terminal.h"
#include "tests/pty/demo_program.h"
#include "tests/pty/pty_driver.h"

namespace {

using pty_driver::ExitStatus;
using pty_driver::Options;
using pty_driver::PtySession;
namespace keys = pty_driver::keys;

// Starts the console demo as a process on a pseudo-terminal, sends it key bytes and signals, and
// checks the emulated screen, the terminal modes and the exit status. Tests that work at the name
// prompt start through AtNamePrompt, whose flag they assert first, while expected_picture runs the
// same demo in memory to get the screen to compare with. Output arrives in its own time, so a test
// waits for a text, a bell count or quiet before it reads the screen or sends keys that depend on
// it.
const std::string HALF = "\u2580";

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The screen the demo must show when it waits after the given keys,
// worked out on the in-memory terminal.
std::string expected_picture(std::string_view typed) {
  console::MemoryTerminal memory;
  memory.type(typed).snap("here");
  console::Console con(memory);
  // When the typed keys run out, the next wait takes the snapshot and the demo ends with
  // ProgramExit, so that exception is the expected way out here.
  try {
    console_demo(con, "");
  } catch (const console::ProgramExit&) {
  }
  // at(0) throws if no snapshot was taken, where an index would read past the end.
  return pty_driver::without_wrap_marker(memory.snapshots().at(0).picture);
}

// Started at the name prompt, modes already raw.
struct AtNamePrompt {
  explicit AtNamePrompt(const Options& options = {}) : app(CONSOLE_DEMO, options) {
    // ASSERT macros cannot be used in a constructor, so the outcome is kept for the test to
    // assert. If the prompt never comes, the wait for quiet is skipped.
    started = app.wait_for_text("Your name: ") && app.wait_quiet();
  }
  PtySession app;
  bool started = false;
};

void expect_modes_restored(const PtySession& app) {
  // An empty difference means the modes are those the terminal had at the start; otherwise the
  // failure message shows the returned text.
  EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
}

TEST(ConsoleOnTerminal, ShowsTextHalfBlocksAndRow25WithoutScrolling) {
  AtNamePrompt at;
  ASSERT_TRUE(at.started) << at.app.picture();
  PtySession& app = at.app;
  EXPECT_EQ(app.picture(), expected_picture(""));
  // Twenty half blocks of three UTF-8 bytes each and 60 blanks make 80 columns but 120 bytes, so
  // the row is compared as a whole string and not by byte offsets.
  EXPECT_EQ(app.row_text(2), [] {
    std::string row;
    for (int i = 0; i < 20; ++i) row += HALF;
    return row + blanks(60);
  }());
  // Writing the last cell of the last row can make a terminal scroll, which is why row 1 and the
  // scroll count are checked next.
  EXPECT_EQ(app.cell(25, 80), "#") << "bottom-right cell written";
  EXPECT_EQ(app.row_text(1).substr(0, 12), "Console demo") << "row 1 did not scroll away";
  EXPECT_EQ(app.scrolled_rows(), 0);
  // The half blocks must go out as UTF-8, E2 96 80, which does not contain the byte DF.
  EXPECT_EQ(app.output().find('\xdf'), std::string::npos);
  EXPECT_TRUE(pty_driver::is_raw(app.modes()));
  EXPECT_TRUE(app.cursor_visible());
}

TEST(ConsoleOnTerminal, TypedAnswersEchoAndANormalEndLeavesTheScreen) {
  AtNamePrompt at;
  ASSERT_TRUE(at.started) << at.app.picture();
  PtySession& app = at.app;
  app.send("Bob");
  ASSERT_TRUE(app.wait_for_text("Your name: Bob"));
  EXPECT_EQ(app.cursor_row(), 4);
  // The prompt takes 11 columns and the name 3, so the cursor stands in column 15.
  EXPECT_EQ(app.cursor_column(), 15);
  app.send(keys::ENTER);
  ASSERT_TRUE(app.wait_for_text("A number: "));
  app.send("21");
  app.send(keys::ENTER);
  ASSERT_TRUE(app.wait_for_text("Press any key to finish"));
  ASSERT_TRUE(app.wait_quiet());
  // This has to be compared before the next key, which ends the demo and scrolls the screen.
  EXPECT_EQ(app.picture(), expected_picture("Bob\r21\r"));
  app.send("x");
  EXPECT_EQ(app.wait_exit(), ExitStatus::exited(0));
  expect_modes_restored(app);
  // The last screen stays, and the shell continues on an empty row below
  // all of it: below row 25, so the terminal scrolls up by one row.
  EXPECT_EQ(app.row_text(4).substr(0, 12), "Hello, Bob. ");
  EXPECT_EQ(app.row_text(6).substr(0, 17), "Twice that is 42 ");
  EXPECT_EQ(app.row_text(8).substr(0, 8), "Goodbye ");
  // The mark written in row 25 is now in row 24, moved up by the single scroll.
  EXPECT_EQ(app.cell(24, 80), "#");
  EXPECT_EQ(app.row_text(25), blanks(80));
  EXPECT_EQ(app.cursor_row(), 25);
  EXPECT_EQ(app.cursor_column(), 1);
  EXPECT_EQ(app.scrolled_rows(), 1);
  // Autowrap on, then cursor shown: these must be the very last bytes, with nothing written after
  // them.
  const std::string tail = "\x1b[?7h\x1b[?25h";
  // Without this check a shorter output would make the unsigned subtraction below wrap around.
  ASSERT_GE(app.output().size(), tail.size());
  EXPECT_EQ(app.output().substr(app.output().size() - tail.size()), tail) << "autowrap back on at the end";
}

TEST(ConsoleOnTerminal, EditingKeysWorkInsideTheAnswer) {
  AtNamePrompt at;
  ASSERT_TRUE(at.started);
  PtySession& app = at.app;
  // The answer goes from abc, with the cursor moved back onto the b, to ac after Delete and Xac
  // after Home and X. End puts the cursor behind the c, the second End changes nothing, Backspace
  // takes the ! away again, and the result is Xac?.
  app.send("abc");
  app.send(keys::LEFT);
  app.send(keys::LEFT);
  app.send(keys::DELETE);  // removes the b
  app.send(keys::HOME);
  app.send("X");
  app.send("\x1b[F");   // End, xterm
  app.send("\x1b[4~");  // End again, VT220
  app.send("!");
  app.send(keys::BACKSPACE);
  app.send("?");
  ASSERT_TRUE(app.wait_for_text("Your name: Xac?"));
  app.send(keys::ENTER);
  ASSERT_TRUE(app.wait_for_text("Hello, Xac?."));
}

TEST(ConsoleOnTerminal, EscapeSequencesAndControlBytesNeverEcho) {
  AtNamePrompt at;
  ASSERT_TRUE(at.started);
  PtySession& app = at.app;
  app.send("A");
  // Each of these is one key the prompt refuses with one bell (typed one at
  // a time: a burst of them rings once).
  const std::string refused[] = {std::string(keys::UP),
                                 std::string(keys::F1),
                                 std::string(keys::F5),
                                 std::string(keys::F12),
                                 std::string(keys::PAGE_UP),
                                 std::string(keys::INSERT),
                                 "\x1b[[A",
                                 "\x1b[1;5A",
                                 "\x01",
                                 "\t",
                                 "\xc3\xa9",
                                 "\x1bx"};
  for (const std::string& bytes : refused) {
    // Counting afresh before each key ties one bell to one sequence, and waiting for it keeps the
    // next key out of the same burst.
    int before = app.bells();
    app.send(bytes);
    ASSERT_TRUE(app.wait_until([&] { return app.bells() == before + 1; })) << "after " << before << " bells";
  }
  // Any byte of a refused sequence taken as text would stand between the A and the B.
  app.send("B");
  ASSERT_TRUE(app.wait_for_text("Your name: AB")) << app.picture();
  ASSERT_EQ(app.bells(), 12);
  // A lone Esc is a key of its own once its silence is over.
  app.send(keys::ESC);
  // The C may only follow once this bell has rung; sent right behind the Esc, it could be read as
  // part of one sequence, as with Esc x above.
  ASSERT_TRUE(app.wait_until([&] { return app.bells() == 13; }));
  app.send("C");
  ASSERT_TRUE(app.wait_for_text("Your name: ABC"));
  ASSERT_TRUE(app.wait_quiet());
  EXPECT_EQ(app.row_text(4), "Your name: ABC" + blanks(66));
  EXPECT_EQ(app.bells(), 13);
}

TEST(ConsoleOnTerminal, EachSequenceIsOneKeyPress) {
  PtySession app(CONSOLE_DEMO, Options().with_args({"keys"}));
  ASSERT_TRUE(app.wait_for_text("Press keys, q ends"));
  ASSERT_TRUE(app.wait_quiet());
  const std::string presses[] = {"\x1b[D",       "\x1b[3~", "\x1bOH", "\x1b[4~", "\x1b[1;5C", "\x1b[15~", "\x1b[[B",
                                 "\xe2\x82\xac", "\x1bx",   "\x7f",   "\r",      "\x03",      "a"};
  // Ctrl+C drops the keys still queued before it, so it waits for them.
  for (const std::string& bytes : presses) {
    if (bytes == "\x03") {
      // Enter is the press just before Ctrl+C, so its name on the screen shows that the earlier
      // keys have been read.
      ASSERT_TRUE(app.wait_for_text("Enter"));
    }
    app.send(bytes);
  }
  // This Esc is the fourteenth press. It comes last so that no later byte can join it.
  app.send(keys::ESC);
  ASSERT_TRUE(app.wait_for_text("Character a"));
  // The first key is named on row 5, so the fourteenth is on row 18. Its name comes only after the
  // silence that marks a lone Esc, hence the wait.
  ASSERT_TRUE(app.wait_until([&] { return app.row_text(18).starts_with("Other "); }));
  const char* names[] = {"Left",  "Delete", "Home",      "End",   "Right",     "Other",       "Other",
                         "Other", "Other",  "Backspace", "Enter", "Interrupt", "Character a", "Other"};
  for (int i = 0; i < 14; ++i) {
    std::string name = names[i];
    // A sequence split into several keys would push the later names down. The three bytes E2 82
    // AC, for example, are the eighth press and fill row 12 alone.
    EXPECT_EQ(app.row_text(5 + i), name + blanks(80 - name.size())) << "key " << i;
  }
  app.send("q");
  EXPECT_EQ(app.wait_exit(), ExitStatus::exited(0));
}

TEST(ConsoleOnTerminal, CtrlCBreaksWithStatus130AndRestores) {
  AtNamePrompt at;
  ASSERT_TRUE(at.started);
  PtySession& app = at.app;
  app.send("Bo");
  ASSERT_TRUE(app.wait_for_text("Your name: Bo"));  // a Ctrl+C right behind would drop it
  app.send(keys::CTRL_C);
  // The status is 128 plus 2, the number of SIGINT, as a shell reports it.
  EXPECT_EQ(app.wait_exit(), ExitStatus::exited(130));
  expect_modes_restored(app);
  // The shell's row is below row 25, which has text: the terminal scrolled.
  EXPECT_EQ(app.row_text(3).substr(0, 21), "Your name: Bo*Break* ");
  EXPECT_EQ(app.row_text(24).substr(0, 16), "Row 25 stays put");
  EXPECT_EQ(app.row_text(25), blanks(80));
  EXPECT_EQ(app.cursor_row(), 25);
  EXPECT_EQ(app.cursor_column(), 1);
}

TEST(ConsoleOnTerminal, SignalsFromOutsideEndItWithTheModesRestored) {
  for (int signo : {SIGTERM, SIGHUP, SIGINT}) {
    AtNamePrompt at;
    ASSERT_TRUE(at.started);
    at.app.send_signal(signo);
    // The program must exit by itself with 128 plus the signal number, 143 for SIGTERM and 129 for
    // SIGHUP, and not be killed by the signal.
    EXPECT_EQ(at.app.wait_exit(), ExitStatus::exited(128 + signo)) << strsignal(signo);
    expect_modes_restored(at.app);
    // SIGHUP tells a program that its terminal is gone, so nothing is asked of the screen after
    // it.
    if (signo != SIGHUP) {
      EXPECT_TRUE(at.app.screen().contains("Your name: ")) << strsignal(signo);
      EXPECT_EQ(at.app.row_text(24).substr(0, 16), "Row 25 stays put") << strsignal(signo);
      EXPECT_EQ(at.app.cursor_row(), 25) << strsignal(signo);
      EXPECT_EQ(at.app.cursor_column(), 1) << strsignal(signo);
    }
  }
}

TEST(ConsoleOnTerminal, ClosingTheTerminalMidPromptEndsItQuickly) {
  AtNamePrompt at;
  ASSERT_TRUE(at.started);
  at.app.send("Bo");
  ASSERT_TRUE(at.app.wait_for_text("Your name: Bo"));
  at.app.close_terminal();
  auto status = at.app.wait_exit(pty_driver::Duration(1000));
  // The result is empty if the time ran out, so it must be tested before it is dereferenced below.
  ASSERT_TRUE(status) << "still running a second after the hangup";
  EXPECT_EQ(*status, ExitStatus::exited(129));
}

TEST(ConsoleOnTerminal, EndsOutsideTheConsoleStillRestoreTheModes) {
  struct Case {
    const char* variant;
    ExitStatus status;
  };
  // An exception that nobody catches ends in std::terminate, which aborts, so throw and abort both
  // die of SIGABRT.
  for (Case c : {Case{"abort", ExitStatus::killed(SIGABRT)}, Case{"throw", ExitStatus::killed(SIGABRT)},
                 Case{"exit", ExitStatus::exited(3)}}) {
    PtySession app(CONSOLE_DEMO, Options().with_args({c.variant}));
    ASSERT_TRUE(app.wait_for_text("Press a key to fail"));
    app.send("x");
    EXPECT_EQ(app.wait_exit(), c.status) << c.variant;
    expect_modes_restored(app);
  }
  AtNamePrompt at;
  ASSERT_TRUE(at.started);
  at.app.send_signal(SIGSEGV);
  // Here the parent must see a death by the signal itself, not an exit with 128 plus its number,
  // and still find the modes restored.
  EXPECT_EQ(at.app.wait_exit(), ExitStatus::killed(SIGSEGV));
  expect_modes_restored(at.app);
}

TEST(ConsoleOnTerminal, InputThatIsNotATerminalIsRefused) {
  PtySession app(CONSOLE_DEMO, Options().with_stdin_not_a_terminal());
  // No key is sent, so the program has to end without waiting for input.
  EXPECT_EQ(app.wait_exit(), ExitStatus::exited(1));
  EXPECT_TRUE(app.screen().contains("must be a terminal")) << app.picture();
  expect_modes_restored(app);
}

TEST(ConsoleOnTerminal, LargerWindowHoldsTheGridAtTheTopLeft) {
  AtNamePrompt at(Options().with_size(40, 100));
  ASSERT_TRUE(at.started);
  EXPECT_EQ(at.app.picture(), expected_picture(""));
  for (int row = 1; row <= 40; ++row) {
    // The last 20 columns are counted from the end because the half blocks make row 2 longer in
    // bytes: 60 for the blocks and 80 blanks, 140 in all. Byte offset 80 would not be column 81
    // there.
    std::string right = at.app.row_text(row).substr(at.app.row_text(row).size() - 20);
    EXPECT_EQ(right, blanks(20)) << "row " << row;
  }
  EXPECT_EQ(at.app.row_text(26), blanks(100));
}

TEST(ConsoleOnTerminal, ResizeShowsANoticeWhileTooSmallThenRepaints) {
  AtNamePrompt at;
  ASSERT_TRUE(at.started);
  PtySession& app = at.app;
  app.send("Bo");
  ASSERT_TRUE(app.wait_for_text("Your name: Bo"));
  ASSERT_TRUE(app.wait_quiet());
  const std::string before = app.picture();
  // Sizes are given as rows, then columns; this one is too small in both.
  app.resize({20, 60});
  ASSERT_TRUE(app.wait_for_text("Please enlarge the window to 80 x 25")) << app.picture();
  EXPECT_FALSE(app.screen().contains("Console demo"));
  app.resize({30, 90});
  ASSERT_TRUE(app.wait_for_text("Console demo"));
  ASSERT_TRUE(app.wait_quiet());
  EXPECT_EQ(app.picture(), before);
  // A resize to a size still big enough repaints as well.
  app.clear_emulator_screen();
  app.resize({25, 80});
  ASSERT_TRUE(app.wait_until([&] { return app.picture() == before; })) << app.picture();
  // The b completes the Bo typed before the resizes, so the greeting proves that the unfinished
  // answer was kept.
  app.send("b");
  app.send(keys::ENTER);
  ASSERT_TRUE(app.wait_for_text("Hello, Bob."));
}

TEST(ConsoleOnTerminal, StoppedUnderAShellWithTheModesGivenBack) {
  // Ctrl+Z typed, then SIGTSTP from outside: while stopped the terminal has
  // its own modes and file status flags; SIGCONT brings raw mode and the
  // whole screen back. A second stop, from outside, does the same.
  for (bool typed : {true, false}) {
    AtNamePrompt at(Options().with_job_control());
    ASSERT_TRUE(at.started);
    PtySession& app = at.app;
    app.send("Bo");
    ASSERT_TRUE(app.wait_for_text("Your name: Bo"));
    ASSERT_TRUE(app.wait_quiet());
    const std::string before = app.picture();
    for (int round = 1; round <= 2; ++round) {
      // Only the first stop of the first pass is typed; the other three come from SIGTSTP.
      const bool by_key = typed && round == 1;
      SCOPED_TRACE((by_key ? "Ctrl+Z, stop " : "SIGTSTP, stop ") + std::to_string(round));
      if (by_key) {
        app.send(keys::CTRL_Z);
      } else {
        app.send_signal(SIGTSTP);
      }
      ASSERT_TRUE(app.wait_stopped());
      expect_modes_restored(app);
      // File status flags belong to the open file description, which a shell can share, so a flag
      // left set would change the shell's own reads.
      EXPECT_EQ(app.file_flags() & O_NONBLOCK, 0) << "the shell's terminal is left non-blocking";
      EXPECT_EQ(app.cursor_row(), 25) << "the shell gets the row below row 25";
      EXPECT_EQ(app.cursor_column(), 1);
      // Wiping the screen while the program is stopped makes the comparison after SIGCONT depend
      // on a full repaint.
      app.clear_emulator_screen();
      app.send_signal(SIGCONT);
      ASSERT_TRUE(app.wait_until([&] { return app.picture() == before; })) << app.picture();
      EXPECT_TRUE(pty_driver::is_raw(app.modes()));
    }
    app.send("b");
    app.send(keys::ENTER);
    ASSERT_TRUE(app.wait_for_text("Hello, Bob."));
    app.send(keys::CTRL_C);
    EXPECT_EQ(app.wait_exit(), ExitStatus::exited(130));
    expect_modes_restored(app);
  }
}

TEST(ConsoleOnTerminal, SuspendWithoutAShellResumesAtOnce) {
  // Ctrl+Z typed, SIGTSTP and SIGCONT from outside. The test's process
  // group has no shell to stop it, so each resumes at once.
  const std::string triggers[] = {"ctrl-z", "tstp", "cont"};
  for (const std::string& trigger : triggers) {
    AtNamePrompt at;
    ASSERT_TRUE(at.started);
    PtySession& app = at.app;
    const std::string before = app.picture();
    // Only output after this mark counts, since the start of the program has already written mode
    // sequences.
    std::size_t mark = app.output().size();
    app.clear_emulator_screen();
    if (trigger == "ctrl-z") app.send(keys::CTRL_Z);
    if (trigger == "tstp") app.send_signal(SIGTSTP);
    if (trigger == "cont") app.send_signal(SIGCONT);
    ASSERT_TRUE(app.wait_until([&] { return app.picture() == before; })) << trigger << "\n" << app.picture();
    std::string since = app.output().substr(mark);
    // A lone SIGCONT has no stop before it, so only the repaint and raw mode are required of it.
    if (trigger != "cont") {
      std::size_t leave = since.find("\x1b[?7h");
      std::size_t enter = since.find("\x1b[?7l");
      EXPECT_NE(leave, std::string::npos) << trigger;
      EXPECT_NE(enter, std::string::npos) << trigger;
      EXPECT_LT(leave, enter) << trigger << ": autowrap back on before the stop, off again after";
    }
    EXPECT_TRUE(pty_driver::is_raw(app.modes())) << trigger;
    app.send("Z");
    ASSERT_TRUE(app.wait_for_text("Your name: Z")) << trigger << ": typing goes on";
  }
}

}  // namespace
