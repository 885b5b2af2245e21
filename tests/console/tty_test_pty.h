// A pseudo-terminal pair for the terminal layer's own tests: the slave is
// the program's terminal, the master the emulator's side that reads what
// is written (or does not read it).
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace console {

struct Pty {
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    const char* name = ptsname(master);
    if (name != nullptr) slave = open(name, O_RDWR | O_NOCTTY);
  }
  ~Pty() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  int master = -1;
  int slave = -1;
};

}  // namespace console
