// Key scripts shared by the decision program's tests.
#pragma once

#include <cmath>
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

// A clock value whose random sequence gives farewell pick `pick` after
// `draws_before` other draws.
inline double clock_for_farewell(int pick, int draws_before = 0) {
  for (int hundredths = 0;; ++hundredths) {
    console::MemoryTerminal term;
    term.set_clock(hundredths / 100.0);
    console::Console con(term);
    con.seed_random();
    for (int i = 0; i < draws_before; ++i) con.random_unit();
    if (static_cast<int>(std::floor(con.random_unit() * 7.0 + 1.0)) == pick) return hundredths / 100.0;
  }
}

}  // namespace sorvel_test
