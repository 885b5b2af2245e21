// The whole life of a program on the real terminal.
#pragma once

#include "console/console.h"
#include "console/tty/tty_session.h"

namespace console::tty {

// Checks that standard input and output are a terminal (otherwise a
// one-row message on standard error, starting with `name`, and status 1),
// takes the terminal, runs the program on a console and gives the terminal
// back on every way out. A window smaller than 80 x 25 shows a notice until
// it is enlarged. Returns the exit status: 0 when the program returns, the
// status of a ProgramExit it throws. The terminal is opened anew by its
// name (LineChoice::Given keeps to descriptors 0 and 1, as when it cannot
// be).
int run_in_terminal(const char* name, void (*program)(Console&), LineChoice line = LineChoice::Own);

}  // namespace console::tty
