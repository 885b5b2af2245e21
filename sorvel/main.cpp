// Starts sorvel on the real terminal.
#include "sorvel/run.h"
#include "console/tty_main.h"

int main() { return console::run_in_terminal("sorvel", sorvel::run); }
