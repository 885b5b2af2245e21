/*
 * Runs a program between taking the terminal and giving it back, with the session at the bottom,
 * the terminal layer on it and the console on top.
 */
#include "console/tty/tty_main.h"

#include <unistd.h>

#include <cstdio>

#include "console/tty/tty_session.h"
#include "console/tty/tty_terminal.h"

namespace console::tty {

int run_in_terminal(const char* name, void (*program)(Console&), LineChoice line) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", name);
    return 1;
  }

  TtySession session(STDIN_FILENO, STDOUT_FILENO, line);
  if (!session.ok()) {
    // Modes go back before the message, so its newline gets normal output processing.
    session.end();
    std::fprintf(stderr, "%s: %s\n", name, session.error());
    return 1;
  }
  TtyTerminal terminal(session, name);
  Console console(terminal);
  int status = 0;
  try {
    program(console);
  } catch (const ProgramExit& exit) {
    // A ProgramExit only sets the status, then shares the normal ending below.
    status = exit.status;
  } catch (...) {
    // Give the terminal back before the exception ends the process.
    terminal.finish(console.screen());
    throw;
  }
  terminal.finish(console.screen());
  return status;
}

}  // namespace console::tty
