// A small program that puts the console through its paces on the real
// terminal, for the end-to-end tests. The first argument picks a variant:
//   (none)  text with half blocks, a full row 25, two prompts, a key wait
//   keys    names each key press on its own row until 'q'
//   abort   draws the screen, waits for a key, then aborts
//   throw   draws the screen, waits for a key, then throws
//   exit    draws the screen, waits for a key, then calls exit(3)
// A second argument "given" keeps the program to descriptors 0 and 1, the
// way a terminal that cannot be opened by name is used.
#include <string_view>

#include "console/tty/tty_main.h"
#include "tests/pty/demo_program.h"

namespace {
std::string_view g_variant;
void run(console::Console& con) { console_demo(con, g_variant); }
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_variant = argv[1];
  bool given = argc > 2 && std::string_view(argv[2]) == "given";
  return console::tty::run_in_terminal("console_demo", run,
                                       given ? console::tty::LineChoice::Given : console::tty::LineChoice::Own);
}
