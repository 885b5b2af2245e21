// The whole life of a program on the real terminal.
#pragma once

#include "console/console.h"

namespace console {

// Checks that standard input and output are a terminal of at least 80 x 25
// (otherwise a one-row message on standard error and status 1), takes the
// terminal, runs the program on a console and gives the terminal back on
// every way out. Returns the exit status: 0 when the program returns, the
// status of a ProgramExit it throws.
int run_in_terminal(void (*program)(Console&));

}  // namespace console
