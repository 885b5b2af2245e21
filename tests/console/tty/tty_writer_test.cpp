// The writer on a pseudo-terminal of its own, whose other side reads at
// will: it never blocks, keeps what the terminal does not take, drops it
// (and the kernel's copy) when cut, stops at a hang-up, and puts the file
// status flags back as it found them.
#include "console/tty/tty_writer.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "console/tty/tty_clock.h"
#include "tests/console/tty/tty_test_pty.h"

namespace console::tty {
namespace {

bool non_blocking(int fd) { return (fcntl(fd, F_GETFL) & O_NONBLOCK) != 0; }

std::string read_all(int master) {
  int flags = fcntl(master, F_GETFL);
  fcntl(master, F_SETFL, flags | O_NONBLOCK);
  std::string out;
  char buffer[4096];
  for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(got));
  fcntl(master, F_SETFL, flags);
  return out;
}

// Writes what the terminal takes until all is out or `ms` pass, as the
// session's wait does; true when all went out.
bool drain(TtyWriter& writer, int ms) {
  std::int64_t deadline = monotonic_ms() + ms;
  for (;;) {
    writer.write_some();
    if (!writer.pending()) return true;
    if (monotonic_ms() >= deadline || writer.state() == WriterState::Gone) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// More than any pty buffer holds.
const std::string FLOOD(1 << 20, 'x');

TEST(TtyWriter, PutsTheFlagsBackAsFound) {
  for (bool was_non_blocking : {false, true}) {
    SCOPED_TRACE(was_non_blocking ? "non-blocking before" : "blocking before");
    OPEN_PTY_OR_SKIP(pty);
    int before = fcntl(pty.slave, F_GETFL);
    if (was_non_blocking) fcntl(pty.slave, F_SETFL, before | O_NONBLOCK);
    before = fcntl(pty.slave, F_GETFL);
    {
      TtyWriter writer(pty.slave);
      EXPECT_TRUE(non_blocking(pty.slave));
      writer.put_back_flags();  // as before a stop
      EXPECT_EQ(fcntl(pty.slave, F_GETFL), before);
      writer.take_flags();  // as after a continue
      EXPECT_TRUE(non_blocking(pty.slave));
      writer.take_flags();  // twice: the flags found are still those from before
    }
    EXPECT_EQ(fcntl(pty.slave, F_GETFL), before);
  }
}

TEST(TtyWriter, KeepsWhatTheTerminalDoesNotTakeAndNeverBlocks) {
  OPEN_PTY_OR_SKIP(pty);
  TtyWriter writer(pty.slave);
  std::int64_t start = monotonic_ms();
  writer.send(FLOOD);  // nobody reads: a blocking write would never return
  EXPECT_LT(monotonic_ms() - start, 5000);
  EXPECT_TRUE(writer.pending());
  EXPECT_EQ(writer.state(), WriterState::Open);
  EXPECT_FALSE(drain(writer, 20)) << "the terminal took nothing more";

  std::string seen;
  while (writer.pending()) {
    seen += read_all(pty.master);
    writer.write_some();
  }
  seen += read_all(pty.master);
  EXPECT_EQ(seen, FLOOD) << "every byte once, in order";
}

// Bytes sent while a large frame is pending go out after it: sent again
// and again around partial reads, once several KiB of the pending bytes
// have gone out, every byte arrives once, in order.
TEST(TtyWriter, BytesSentWhileOthersArePendingFollowThemInOrder) {
  OPEN_PTY_OR_SKIP(pty);
  std::string frame(FLOOD.size(), ' ');
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
  const std::string more[] = {"\a", "the way out", std::string(10000, 'Y')};
  TtyWriter writer(pty.slave);
  writer.send(frame);
  ASSERT_TRUE(writer.pending()) << "the terminal took the whole frame at once";
  std::string seen;
  std::string sent = frame;
  for (const std::string& bytes : more) {
    seen += read_all(pty.master);  // the terminal reads some, then takes more
    writer.write_some();
    ASSERT_TRUE(writer.pending());
    writer.send(bytes);
    sent += bytes;
  }
  while (writer.pending()) {
    seen += read_all(pty.master);
    writer.write_some();
  }
  seen += read_all(pty.master);
  ASSERT_EQ(seen.size(), sent.size());
  EXPECT_TRUE(seen == sent) << "bytes lost, repeated or out of order";
}

// The terminal reads nothing all along: only what the kernel dropped makes
// room for the way out (a pty keeps the few kB its reader's buffer holds).
TEST(TtyWriter, CutDropsThePendingBytesAndTheKernelsCopy) {
  OPEN_PTY_OR_SKIP(pty);
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.slave, &raw), 0);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &raw), 0);
  TtyWriter writer(pty.slave);
  writer.send(FLOOD);
  // The kernel moves bytes between its buffers a while; then it is full.
  for (int settle = 0; settle < 5; ++settle) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writer.write_some();
  }
  ASSERT_TRUE(writer.pending());
  writer.cut();
  EXPECT_EQ(writer.state(), WriterState::Cut);
  EXPECT_FALSE(writer.pending());
  writer.send("bye");  // the way out still goes, at once
  EXPECT_FALSE(writer.pending()) << "the kernel kept its copy: no room for the way out";
  std::string seen = read_all(pty.master);
  EXPECT_TRUE(seen.ends_with("xbye"));
  EXPECT_LT(seen.size(), FLOOD.size() / 2) << "the pending bytes were written after all";
}

TEST(TtyWriter, WritesNothingOnceTheTerminalHasGone) {
  OPEN_PTY_OR_SKIP(pty);
  TtyWriter writer(pty.slave);
  close(pty.master);  // the terminal window closed
  pty.master = -1;
  writer.send("frame");
  EXPECT_EQ(writer.state(), WriterState::Gone);
  EXPECT_FALSE(writer.pending());
  writer.begin_ending();
  EXPECT_EQ(writer.state(), WriterState::Gone) << "a gone terminal stays gone";
}

TEST(TtyWriter, EndingKeepsSendingTheLastBytes) {
  OPEN_PTY_OR_SKIP(pty);
  TtyWriter writer(pty.slave);
  writer.begin_ending();
  EXPECT_EQ(writer.state(), WriterState::Ending);
  writer.send("last");
  EXPECT_TRUE(drain(writer, 1000));
  EXPECT_EQ(read_all(pty.master), "last");
}

}  // namespace
}  // namespace console::tty
