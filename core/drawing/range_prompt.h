// A numeric question asked again on the same row until the answer is in
// range: two beeps and the message behind a wrong answer, then the prompt
// again from column 1 of the row.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace core::drawing {

std::int16_t prompt_number_in_range(console::Console& con, std::string_view prompt, int row, std::int16_t low,
                                    std::int16_t high, std::string_view message);

}  // namespace core::drawing
