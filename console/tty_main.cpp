/*
 * Refuses an unfit terminal before changing its modes, then runs the program on a session,
 * terminal and console, each built on the one before.
 */
#include "console/tty_main.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/tty_session.h"
#include "console/tty_terminal.h"

namespace console {
namespace {

const char* program_name() { return program_invocation_short_name; }

}  // namespace

int run_in_terminal(void (*program)(Console&)) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", program_name());
    return 1;
  }
  WindowSize size = window_size(STDOUT_FILENO);
  // A size of 0 is unknown, not too small, and passes.
  if (size.rows > 0 && size.columns > 0 && (size.rows < ROWS || size.columns < COLUMNS)) {
    std::fprintf(stderr, "%s: the window is %d x %d; it needs at least %d x %d\n", program_name(), size.columns,
                 size.rows, COLUMNS, ROWS);
    return 1;
  }

  TtySession session(STDIN_FILENO, STDOUT_FILENO);
  if (!session.ok()) {
    // Raw mode may have taken effect in part, so the saved modes go back before the message.
    session.end();
    std::fprintf(stderr, "%s: cannot set the terminal to raw mode\n", program_name());
    return 1;
  }
  TtyTerminal terminal(session);
  Console console(terminal);
  int status = 0;
  try {
    program(console);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  } catch (...) {
    // Give the terminal back before the exception ends the process.
    terminal.finish(console.screen());
    // Uncaught, it may end the process without unwinding the stack, so ~TtySession might not run.
    throw;
  }
  terminal.finish(console.screen());
  return status;
}

}  // namespace console
