// The console demo's program, shared by the demo executable and the tests
// that work out what its screens must look like.
#pragma once

#include <string_view>

#include "console.h"

// variant: "" (text, two prompts, a key wait), "keys" (names each key
// press until 'q'), "abort" or "throw" (fail after one key).
void console_demo(console::Console& con, std::string_view variant);
