// Key scripts shared by the decision program's tests.
#pragma once

#include <string>

#include "console/console.h"
#include "console/memory_terminal.h"

namespace sorvel_test {

// Enter at the title, `help` at the help prompt, Enter at the first
// guidance page: the program then waits at the method prompt.
inline void type_start(console::MemoryTerminal& term, const std::string& help = "") {
  term.type("\r").type(help + "\r").type("\r");
}

// Real coins: "y", the head counts of lines 1 to 6, no correction.
inline void type_coins(console::MemoryTerminal& term, const std::string& heads) {
  term.type("y\r");
  for (char h : heads) term.type(std::string(1, h) + "\r");
  term.type("\r");
}

// Direct entry of a hexagram without an evolved one.
inline void type_number(console::MemoryTerminal& term, int number) {
  term.type("x\r").type(std::to_string(number) + "\r").type("\r");
}

}  // namespace sorvel_test
