/*
 * Asks until the answer lies between low and high, both included; low must not exceed high, or the
 * loop never ends.
 */
#include "core/drawing/range_prompt.h"

namespace core::drawing {

std::int16_t prompt_number_in_range(console::Console& con, std::string_view prompt, int row, std::int16_t low,
                                    std::int16_t high, std::string_view message) {
  for (;;) {
    std::int16_t n = con.prompt_number(prompt, console::AfterAnswer::StayOnRow);
    if (n >= low && n <= high) return n;
    con.beep();
    con.beep();
    con.print_line(message);
    con.locate(row, 1);
  }
}

}  // namespace core::drawing
