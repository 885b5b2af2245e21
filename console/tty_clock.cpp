/*
 * Joins the monotonic clock's seconds and nanoseconds, rounding down: 2 s and 1999999 ns give
 * 2001.
 */
#include "console/tty_clock.h"

#include <ctime>

namespace console {

std::int64_t monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace console
