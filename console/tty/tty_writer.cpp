#include "console/tty/tty_writer.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/sequences.h"

namespace console::tty {
namespace {

// The open writer's flags as found, for the fatal-signal handler (one
// writer at a time, as there is one session).
volatile sig_atomic_t g_flags_found = -1;

// Pending bytes already written are dropped from the front once they are
// this many, so a long run does not move the rest at every write.
constexpr std::size_t COMPACT_AT = 4096;

}  // namespace

TtyWriter::TtyWriter(int fd, bool shared) : fd_(fd), shared_(shared) { take_flags(); }

TtyWriter::~TtyWriter() { put_back_flags(); }

// The flags are read anew each time: after a stop the writer could not see
// coming (SIGSTOP), the shell may have cleared O_NONBLOCK.
void TtyWriter::take_flags() {
  int flags = fcntl(fd_, F_GETFL);
  if (flags < 0) return;
  if (!flags_taken_) {
    flags_found_ = flags;
    if (shared_) g_flags_found = flags;
    flags_taken_ = true;
  }
  if ((flags & O_NONBLOCK) == 0) fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
}

void TtyWriter::put_back_flags() {
  if (!flags_taken_ || !shared_) return;
  flags_taken_ = false;
  g_flags_found = -1;
  fcntl(fd_, F_SETFL, flags_found_);
}

void TtyWriter::send(std::string_view bytes) {
  if (state_ == WriterState::Gone || bytes.empty()) return;
  if (sent_ >= COMPACT_AT) {
    pending_.erase(0, sent_);
    sent_ = 0;
  }
  pending_ += bytes;
  write_some();
}

void TtyWriter::write_some() {
  while (state_ != WriterState::Gone && pending()) {
    ssize_t n = write(fd_, pending_.data() + sent_, pending_.size() - sent_);
    if (n > 0) {
      sent_ += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;  // the terminal takes no more now
    } else {
      mark_gone();  // EIO, EPIPE: hung up or closed
    }
  }
  if (!pending()) {
    pending_.clear();
    sent_ = 0;
  }
}

void TtyWriter::begin_ending() {
  if (state_ == WriterState::Open) state_ = WriterState::Ending;
}

void TtyWriter::cut() {
  if (state_ == WriterState::Gone) return;
  pending_.clear();
  sent_ = 0;
  tcflush(fd_, TCOFLUSH);
  state_ = WriterState::Cut;
}

void TtyWriter::reopen() {
  if (state_ != WriterState::Cut) return;
  state_ = WriterState::Open;
  send(seq::view(seq::CANCEL));
}

void TtyWriter::mark_gone() {
  state_ = WriterState::Gone;
  pending_.clear();
  sent_ = 0;
}

void emergency_write(int fd, const char* bytes, std::size_t size) {
  int now = fcntl(fd, F_GETFL);
  if (now >= 0) fcntl(fd, F_SETFL, now | O_NONBLOCK);
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n > 0) {
      bytes += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // full or gone: what did not fit is dropped
    }
  }
  int found = g_flags_found;
  if (found >= 0) {
    fcntl(fd, F_SETFL, found);
  } else if (now >= 0) {
    fcntl(fd, F_SETFL, now);
  }
}

}  // namespace console::tty
