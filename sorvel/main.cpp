// Starts sorvel on the real terminal.
#include "console/tty/tty_main.h"
#include "sorvel/run.h"

int main() { return console::tty::run_in_terminal("sorvel", sorvel::run); }
