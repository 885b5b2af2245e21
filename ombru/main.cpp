// Starts ombru on the real terminal.
#include "console/tty_main.h"
#include "ombru/run.h"

int main() { return console::run_in_terminal("ombru", ombru::run); }
