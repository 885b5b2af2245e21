// Key scripts shared by the decision program's tests.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/key_script.h"

namespace sorvel_test {

// Enter at the title, `help` at the help prompt, Enter at the first
// guidance page: the program then waits at the method prompt.
inline key_script::Keys start(std::string_view help = "") { return key_script::enter().answer(help).enter(); }

// Real coins: "y", the head counts of lines 1 to 6, no correction.
inline key_script::Keys coins(std::string_view heads) {
  key_script::Keys keys = key_script::answer("y");
  for (char count : heads) keys.answer(std::string_view(&count, 1));
  return keys.enter();
}

// Direct entry of a hexagram without an evolved one.
inline key_script::Keys direct_entry(int number) {
  return key_script::answer("x").answer(std::to_string(number)).enter();
}

}  // namespace sorvel_test
