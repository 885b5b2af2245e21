// The console demo's program, shared by the demo executable and the tests
// that work out what its screens must look like.
#pragma once

#include <string_view>

#include "console/console.h"

// variant: "" (text, two prompts, a key wait), "keys" (names each key
// press until 'q'), "abort", "throw" or "exit" (end outside the console
// after one key: abort(), an exception, exit(3)).
void console_demo(console::Console& con, std::string_view variant);
