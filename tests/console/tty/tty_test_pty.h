// A pseudo-terminal pair for the terminal layer's own tests: the slave is
// the program's terminal, the master the emulator's side that reads what
// is written (or does not read it). These tests are built in every
// configuration, the portable one too, which has no libvterm; a machine
// may still have no pseudo-terminal at all (a build chroot without
// /dev/pts), and then they skip, saying why.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace console::tty {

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

}  // namespace console::tty

// Opens a pair named `pty` in the test body, or skips the test when none can
// be opened. A macro, since only the test body itself can skip and return.
#define OPEN_PTY_OR_SKIP(pty) \
  ::console::tty::Pty pty;    \
  if ((pty).slave < 0) GTEST_SKIP() << "no pseudo-terminal can be opened here (no /dev/pts?)"
