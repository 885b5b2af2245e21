// The clock the terminal layer times its waits by.
#pragma once

#include <cstdint>

namespace console {

// Milliseconds of a clock that only goes forward.
std::int64_t monotonic_ms();

}  // namespace console
