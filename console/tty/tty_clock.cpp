/*
 * Reads the system's monotonic clock for intervals and its real-time clock, broken down to local
 * time, for the time of day.
 */
#include "console/tty/tty_clock.h"

#include <ctime>

namespace console::tty {

std::int64_t monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

double local_time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::time_t seconds = now.tv_sec;
  std::tm local{};
  localtime_r(&seconds, &local);
  // Cuts off rather than rounds: 999999999 ns gives 99, never a full second.
  long hundredths = now.tv_nsec / 10000000;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(hundredths) / 100.0;
}

}  // namespace console::tty
