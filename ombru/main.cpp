// Starts ombru on the real terminal.
#include "ombru/run.h"
#include "console/tty_main.h"

int main() { return console::run_in_terminal("ombru", ombru::run); }
