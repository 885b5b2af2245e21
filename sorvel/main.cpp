// Starts sorvel on the real terminal.
#include "run.h"
#include "tty_main.h"

int main() { return console::run_in_terminal(sorvel::run); }
