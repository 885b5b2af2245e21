// Terminal modes and small helpers for test messages and pipes.
#include <fcntl.h>
#include <unistd.h>

#include "tests/pty/pty_driver.h"

namespace pty_driver {

// Compares and classifies terminal modes, tidies pictures for comparison and makes pipes, in free
// functions that share no state. mode_difference() appends one entry for each field that differs,
// so its text stays empty when all compared fields match.
std::string mode_difference(const termios& expected, const termios& actual) {
  std::string out;
  auto flags = [&](const char* name, tcflag_t want, tcflag_t got) {
    if (want != got) {
      out += std::string(name) + " expected " + std::to_string(want) + " got " + std::to_string(got) + "; ";
    }
  };
  flags("c_iflag", expected.c_iflag, actual.c_iflag);
  flags("c_oflag", expected.c_oflag, actual.c_oflag);
  flags("c_cflag", expected.c_cflag, actual.c_cflag);
  flags("c_lflag", expected.c_lflag, actual.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (expected.c_cc[i] != actual.c_cc[i]) {
      out += "c_cc[" + std::to_string(i) + "] expected " + std::to_string(expected.c_cc[i]) + " got " +
             std::to_string(actual.c_cc[i]) + "; ";
    }
  }
  if (cfgetispeed(&expected) != cfgetispeed(&actual) || cfgetospeed(&expected) != cfgetospeed(&actual)) {
    out += "speed differs; ";
  }
  return out;
}

bool is_raw(const termios& modes) {
  // One flag left set is enough for false; the control characters, such as VMIN, are not looked
  // at.
  return (modes.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) == 0 && (modes.c_oflag & OPOST) == 0 &&
         (modes.c_iflag & (ICRNL | IXON)) == 0;
}

std::string without_wrap_marker(std::string picture) {
  const std::string marker = " wrap\n";
  if (picture.size() >= marker.size() && picture.compare(picture.size() - marker.size(), marker.size(), marker) == 0) {
    // Erases 5 of the marker's 6 characters and keeps the newline: "cursor 3,80 wrap\n" becomes
    // "cursor 3,80\n".
    picture.erase(picture.size() - marker.size(), marker.size() - 1);
  }
  return picture;
}

bool cloexec_pipe(int fds[2]) {
  if (pipe(fds) != 0) return false;
  // The flag acts at exec, not at fork, so a forked child can still use both ends.
  for (int i = 0; i < 2; ++i) fcntl(fds[i], F_SETFD, FD_CLOEXEC);
  return true;
}

}  // namespace pty_driver
