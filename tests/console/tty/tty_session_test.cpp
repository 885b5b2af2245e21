// The terminal session on a pseudo-terminal of its own: one session at a
// time. A second one is refused and leaves the first one's raw mode, signal
// handlers and wake pipe alone; once the first ends, a new one may start.
#include "console/tty/tty_session.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/select.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/console/tty/tty_test_pty.h"

namespace console::tty {
namespace {

bool canonical(int fd) {
  termios modes{};
  return tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ICANON) != 0;
}

bool readable(int fd) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(fd, &set);
  timeval none{};
  return select(fd + 1, &set, nullptr, nullptr, &none) == 1;
}

TEST(TtySession, ASecondSessionIsRefusedAndTheFirstKeepsTheTerminal) {
  OPEN_PTY_OR_SKIP(pty);
  ASSERT_TRUE(canonical(pty.slave));
  {
    TtySession first(pty.slave, pty.slave);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_STREQ(first.error(), "");
    ASSERT_FALSE(canonical(pty.slave));
    {
      TtySession second(pty.slave, pty.slave);
      EXPECT_FALSE(second.ok());
      EXPECT_STREQ(second.error(), "another terminal session is already open");
    }
    EXPECT_FALSE(canonical(pty.slave)) << "the refused session gave the terminal back";
    raise(SIGWINCH);
    EXPECT_TRUE(readable(first.wake_fd())) << "the first session's handlers or wake pipe are gone";
    EXPECT_TRUE(first.take_events().resized);
  }
  EXPECT_TRUE(canonical(pty.slave)) << "the first session gave the terminal back";

  TtySession next(pty.slave, pty.slave);
  EXPECT_TRUE(next.ok()) << next.error();
}

TEST(TtySession, NotATerminalIsRefusedWithItsReason) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    TtySession session(fds[0], fds[1]);
    EXPECT_FALSE(session.ok());
    EXPECT_STREQ(session.error(), "standard input is not a terminal");
  }
  close(fds[0]);
  close(fds[1]);
  OPEN_PTY_OR_SKIP(pty);
  TtySession after(pty.slave, pty.slave);
  EXPECT_TRUE(after.ok()) << "a refused session must not hold the place: " << after.error();
}

}  // namespace
}  // namespace console::tty
