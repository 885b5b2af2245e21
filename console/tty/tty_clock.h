// The clocks of the real terminal: the one the terminal layer times its
// waits by, and the wall clock the programs read the time of day from.
#pragma once

#include <cstdint>

namespace console::tty {

// Milliseconds of a clock that only goes forward.
std::int64_t monotonic_ms();

// Seconds since local midnight, in hundredths (0 to 86399.99).
double local_time_of_day();

}  // namespace console::tty
