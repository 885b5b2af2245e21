/*
 * Plays the terminal for a program run on a pseudo-terminal and lets a test wait on what it shows.
 * Nothing is read in the background: pump() does the reading from master_, adding what it gets to
 * output_ and feeding it to emulator_, and the waits call it in a loop so that the program's
 * output keeps flowing meanwhile. A read rate set with read_at() limits that loop to mimic a slow
 * link. slave_ gives the test its own view of the terminal's modes, flags and unread input. Once
 * reap() has filled exit_, the process ids are no longer signalled.
 */
#include "tests/pty/pty_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace pty_driver {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll() takes a negative timeout as "wait for ever".
int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Reads errno, so call it straight after the call that failed.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("pty_driver: " + what + ": " + std::strerror(errno));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  if (status.signal != 0) return out << "killed by signal " << status.signal << " (" << strsignal(status.signal) << ")";
  return out << "exit code " << status.code;
}

PtySession::PtySession(const std::string& program, const Options& options)
    : emulator_(options.size, options.utf8), size_(options.size) {
  open_terminal();
  // The callback holds this pointer, so the session must stay at its address.
  if (options.answers) emulator_.on_reply([this](std::string_view bytes) { send(bytes); });
  spawn(program, options);
}

PtySession::~PtySession() {
  if (writer_pid_ > 0) {
    kill(writer_pid_, SIGKILL);
    waitpid(writer_pid_, nullptr, 0);
  }
  // With exit_ set the child is already reaped and its id may belong to another process. SIGKILL
  // also ends a stopped process, so the wait below cannot hang on one.
  if (pid_ > 0 && !exit_) {
    kill(program_pid_, SIGKILL);
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

// A negative rate means no limit and 0 means nothing is read. The allowance starts empty: at 960
// bytes a second, 100 ms must pass before 96 bytes may be read.
void PtySession::read_at(int bytes_per_second) {
  rate_ = bytes_per_second;
  rate_since_ = Clock::now();
  allowance_ = 0;
}

std::size_t PtySession::read_allowance() {
  if (rate_ < 0) return static_cast<std::size_t>(-1);
  auto now = Clock::now();
  allowance_ += rate_ * std::chrono::duration<double>(now - rate_since_).count();
  rate_since_ = now;
  // A link sends what built up while nobody looked, but no more than a
  // second's worth at once.
  if (allowance_ > rate_) allowance_ = rate_;
  // Only the returned value is cut to whole bytes; the fraction stays in allowance_. At 960 bytes
  // a second, looks 0.5 ms apart add 0.48 each and give 0, 0, then 1.
  return static_cast<std::size_t>(allowance_);
}

// Returns true only if bytes were read; a timeout, a spent allowance and a closed master all give
// false.
bool PtySession::pump(Duration timeout) {
  if (master_ < 0) return false;
  if (rate_ >= 0 && read_allowance() == 0) {
    // Nothing may be read now: the time passes as the link would make it.
    int slice = static_cast<int>(timeout.count());
    // Sleeps about as long as one byte takes, so that the caller looks again soon: 2 ms at 960
    // bytes a second, 11 ms at 100.
    if (rate_ > 0) slice = std::min(slice, 1 + 1000 / rate_);
    poll(nullptr, 0, slice);
    return false;
  }
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return false;
  bool any = false;
  char buffer[4096];
  for (;;) {
    std::size_t room = std::min(sizeof buffer, read_allowance());
    if (room == 0) return any;
    ssize_t got = read(master_, buffer, room);
    if (got > 0) {
      if (rate_ >= 0) allowance_ -= static_cast<double>(got);
      output_.append(buffer, static_cast<std::size_t>(got));
      emulator_.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      any = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return any;  // EAGAIN: all read; EIO: nobody writes any more
  }
}

int PtySession::unread_output() const {
  int count = 0;
  if (master_ < 0 || ioctl(master_, FIONREAD, &count) != 0) return -1;
  return count;
}

// In line mode the kernel counts only finished lines here; set raw modes first to have a partial
// line counted.
int PtySession::unread_input() const {
  int count = 0;
  if (ioctl(slave_, FIONREAD, &count) != 0) return -1;
  return count;
}

// May pump while the terminal's input is full, so output_ and the screen can move on during a
// send. After close_terminal() the bytes are dropped.
void PtySession::send(std::string_view bytes) {
  while (master_ >= 0 && !bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pump(Duration(10));  // the program is busy; keep its output flowing
    } else if (n < 0 && errno != EINTR) {
      fail("write to the terminal");
    }
  }
}

void PtySession::send_signal(int signo) {
  if (program_pid_ > 0 && !exit_) kill(program_pid_, signo);
}

bool PtySession::stopped() const {
  std::FILE* stat = std::fopen(("/proc/" + std::to_string(program_pid_) + "/stat").c_str(), "r");
  if (stat == nullptr) return false;
  char text[512] = {};
  std::size_t got = std::fread(text, 1, sizeof text - 1, stat);
  std::fclose(stat);
  // "pid (name) S ...": the state follows the last parenthesis.
  std::string_view line(text, got);
  // Searched from the end because the name may itself hold parentheses.
  std::size_t close_paren = line.rfind(')');
  return close_paren != std::string_view::npos && close_paren + 2 < line.size() &&
         (line[close_paren + 2] == 'T' || line[close_paren + 2] == 't');
}

bool PtySession::wait_stopped(Duration timeout) {
  auto deadline = Clock::now() + timeout;
  while (!stopped()) {
    if (Clock::now() >= deadline) return false;
    int left = remaining_ms(deadline);
    pump(Duration(left < 5 ? left : 5));  // a stop writes nothing more, so this paces the look
  }
  while (pump(Duration(0))) {  // what it wrote before it stopped
  }
  return true;
}

void PtySession::resize(Size size) {
  size_ = size;
  emulator_.resize(size);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(size.rows);
  ws.ws_col = static_cast<unsigned short>(size.columns);
  // The kernel sends SIGWINCH only if the size really changes.
  if (ioctl(master_, TIOCSWINSZ, &ws) != 0) fail("TIOCSWINSZ");
}

void PtySession::close_terminal() {
  if (master_ < 0) return;
  // Takes what is already waiting, which closing the master would lose.
  pump(Duration(0));
  close(master_);
  master_ = -1;
}

bool PtySession::wait_until(const std::function<bool()>& condition, Duration timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    // Checked before the deadline, so a zero timeout still gets one look at the present screen,
    // without reading.
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    if (!pump(Duration(remaining_ms(deadline))) && master_ < 0) return condition();
  }
}

bool PtySession::wait_for_text(std::string_view text, Duration timeout) {
  return wait_until([&] { return emulator_.contains(text); }, timeout);
}

bool PtySession::wait_quiet(Duration quiet, Duration timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    int left = remaining_ms(deadline);
    Duration slice = quiet.count() < left ? quiet : Duration(left);
    // Silence counts only over a whole quiet period: with 100 ms asked for and 30 ms left, a
    // silent slice still gives false.
    if (!pump(slice)) return slice == quiet;
    if (Clock::now() >= deadline) return false;
  }
}

// A child can be waited for only once, so the result is kept in exit_ and later calls answer from
// it.
bool PtySession::reap(int options) {
  if (exit_) return true;
  int status = 0;
  pid_t got = waitpid(pid_, &status, options);
  if (got != pid_) return false;
  if (WIFEXITED(status)) {
    exit_ = ExitStatus::exited(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    exit_ = ExitStatus::killed(WTERMSIG(status));
  } else {
    return false;
  }
  return true;
}

bool PtySession::running() {
  pump(Duration(0));
  return !reap(WNOHANG);
}

std::optional<ExitStatus> PtySession::wait_exit(Duration timeout) {
  auto deadline = Clock::now() + timeout;
  // Output wakes the wait at once; the exit itself is looked for every
  // few milliseconds.
  while (!reap(WNOHANG)) {
    if (Clock::now() >= deadline) return std::nullopt;
    int slice = remaining_ms(deadline);
    if (master_ >= 0) {
      // Keeps reading, since a program blocked on writing its last output could not exit.
      pump(Duration(slice < 5 ? slice : 5));
    } else {
      pollfd none{-1, 0, 0};
      poll(&none, 0, slice < 5 ? slice : 5);
    }
  }
  // Output written just before the exit may still be in the kernel. Under a read rate this stops
  // once the allowance is spent, so lift the limit first if all of it matters.
  while (pump(Duration(0))) {
  }
  return exit_;
}

termios PtySession::modes() const {
  termios now{};
  if (tcgetattr(slave_, &now) != 0) fail("tcgetattr");
  return now;
}

void PtySession::set_modes(const termios& modes) {
  // TCSANOW does not wait for pending output to drain; this session is its reader, so such a wait
  // could block for good.
  if (tcsetattr(slave_, TCSANOW, &modes) != 0) fail("tcsetattr");
}

int PtySession::file_flags() const {
  int flags = fcntl(slave_, F_GETFL);
  if (flags < 0) fail("F_GETFL");
  return flags;
}

// The flags belong to the open file description, so descriptors duplicated or inherited from
// slave_ see the change, while a separate open of the terminal does not.
void PtySession::set_file_flags(int flags) {
  if (fcntl(slave_, F_SETFL, flags) != 0) fail("F_SETFL");
}

}  // namespace pty_driver
