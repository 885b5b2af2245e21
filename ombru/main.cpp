// Starts ombru on the real terminal.
#include "console/tty/tty_main.h"
#include "ombru/run.h"

int main() { return console::tty::run_in_terminal("ombru", ombru::run); }
