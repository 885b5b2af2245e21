#include "tests/pty/pty_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace pty_driver {
namespace {

using Clock = std::chrono::steady_clock;

void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("pty_driver: " + what + ": " + std::strerror(errno));
}

}  // namespace

struct Emulator::State {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  VTermState* state = nullptr;
  ~State() {
    if (vt != nullptr) vterm_free(vt);
  }
};

struct EmulatorCallbacks {
  static int bell(void* user) {
    ++static_cast<Emulator*>(user)->bells_;
    return 1;
  }
  // Rows moved up off the top row: a scroll of the whole terminal when the
  // bottom row moved too, otherwise of a scroll region above the bottom.
  static int move_rect(VTermRect dest, VTermRect src, void* user) {
    auto* emulator = static_cast<Emulator*>(user);
    bool full_width = dest.start_col == 0 && dest.end_col == emulator->size_.columns;
    if (!full_width || dest.start_row != 0 || src.start_row <= 0) return 0;
    if (src.end_row == emulator->size_.rows) {
      emulator->scrolled_rows_ += src.start_row;
    } else {
      emulator->region_scrolled_rows_ += src.start_row;
    }
    return 0;
  }
  static int set_property(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursor_visible_ = value->boolean != 0;
    return 1;
  }
  static void reply(const char* bytes, size_t length, void* user) {
    auto* emulator = static_cast<Emulator*>(user);
    if (emulator->reply_) emulator->reply_(std::string_view(bytes, length));
  }
};

Emulator::Emulator(Size size) : state_(std::make_unique<State>()), size_(size) {
  state_->vt = vterm_new(size.rows, size.columns);
  vterm_set_utf8(state_->vt, 1);
  vterm_output_set_callback(state_->vt, EmulatorCallbacks::reply, this);
  state_->screen = vterm_obtain_screen(state_->vt);
  state_->state = vterm_obtain_state(state_->vt);
  static const VTermScreenCallbacks callbacks = {nullptr,
                                                 EmulatorCallbacks::move_rect,
                                                 nullptr,
                                                 EmulatorCallbacks::set_property,
                                                 EmulatorCallbacks::bell,
                                                 nullptr,
                                                 nullptr,
                                                 nullptr};
  vterm_screen_set_callbacks(state_->screen, &callbacks, this);
  vterm_screen_reset(state_->screen, 1);
}

Emulator::~Emulator() = default;

void Emulator::feed(std::string_view bytes) { vterm_input_write(state_->vt, bytes.data(), bytes.size()); }

void Emulator::resize(Size size) {
  size_ = size;
  vterm_set_size(state_->vt, size.rows, size.columns);
}

void Emulator::clear() { feed("\x1b[H\x1b[2J"); }

bool Emulator::autowrap() {
  std::string answer;
  auto program = std::exchange(reply_, [&answer](std::string_view bytes) { answer += bytes; });
  feed("\x1b[?7$p");
  reply_ = std::move(program);
  if (answer == "\x1b[?7;1$y") return true;
  if (answer == "\x1b[?7;2$y") return false;
  throw std::runtime_error("pty_driver: unexpected answer to the autowrap request: " + answer.substr(1));
}

std::string Emulator::cell(int row, int column) const {
  VTermScreenCell c{};
  VTermPos pos{row - 1, column - 1};
  if (row < 1 || column < 1 || row > size_.rows || column > size_.columns ||
      vterm_screen_get_cell(state_->screen, pos, &c) == 0 || c.chars[0] == 0) {
    return " ";
  }
  std::string out;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) append_utf8(out, c.chars[i]);
  return out;
}

std::string Emulator::row_text(int row) const {
  std::string out;
  for (int column = 1; column <= size_.columns; ++column) out += cell(row, column);
  return out;
}

bool Emulator::contains(std::string_view text) const {
  for (int row = 1; row <= size_.rows; ++row) {
    if (row_text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

int Emulator::cursor_row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(state_->state, &pos);
  return pos.row + 1;
}

int Emulator::cursor_column() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(state_->state, &pos);
  return pos.col + 1;
}

std::string Emulator::picture() const {
  std::string out;
  for (int row = 1; row <= 25; ++row) {
    out += '|';
    for (int column = 1; column <= 80; ++column) out += cell(row, column);
    out += "|\n";
  }
  out += "cursor " + std::to_string(cursor_row()) + "," + std::to_string(cursor_column()) + "\n";
  return out;
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  if (status.signal != 0) return out << "killed by signal " << status.signal << " (" << strsignal(status.signal) << ")";
  return out << "exit code " << status.code;
}

PtySession::PtySession(const std::string& program, Options options) : emulator_(options.size), size_(options.size) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(size_.rows);
  ws.ws_col = static_cast<unsigned short>(size_.columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) fail("openpty");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  tcgetattr(slave_, &initial_modes_);
  emulator_.on_reply([this](std::string_view bytes) { send(bytes); });

  // Everything the child needs is prepared before fork.
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) env_text.emplace_back(*e);
  env_text.emplace_back("TERM=xterm-256color");
  for (const std::string& e : options.env) env_text.push_back(e);
  std::vector<char*> envp;
  for (std::size_t i = env_text.size(); i-- > 0;) {  // later settings win
    std::string& setting = env_text[i];
    std::string name = setting.substr(0, setting.find('='));
    bool seen = false;
    for (char* p : envp) seen = seen || std::string_view(p).substr(0, name.size() + 1) == name + "=";
    if (!seen) envp.push_back(setting.data());
  }
  envp.push_back(nullptr);
  std::vector<std::string> arg_text{program};
  arg_text.insert(arg_text.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  argv.reserve(arg_text.size() + 1);
  for (std::string& a : arg_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  auto start_program = [&] {
    int input = slave_;
    if (options.stdin_not_a_terminal) input = open("/dev/null", O_RDONLY);
    dup2(input, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    // A test runner may have ignored or blocked signals; the program starts clean.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTOU, SIGTTIN, SIGWINCH, SIGCHLD}) {
      signal(s, SIG_DFL);
    }
    execve(program.c_str(), argv.data(), envp.data());
    static const char message[] = "pty_driver: cannot start the program\r\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(127);
  };

  int job_pid_pipe[2] = {-1, -1};
  if (options.job_control && !cloexec_pipe(job_pid_pipe)) fail("pipe");
  pid_ = fork();
  if (pid_ < 0) fail("fork");
  if (pid_ == 0) {
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    if (!options.job_control) start_program();
    // Like a shell: the program runs as the foreground job in a process
    // group of its own, and this session leader waits for it.
    int go[2];
    if (!cloexec_pipe(go)) _exit(126);
    pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      char byte = 0;
      while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
      }
      start_program();
    }
    setpgid(job, job);
    tcsetpgrp(slave_, job);
    ssize_t ignored = write(go[1], "g", 1);
    ignored = write(job_pid_pipe[1], &job, sizeof job);
    (void)ignored;
    signal(SIGHUP, SIG_IGN);
    int status = 0;
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    int signo = WTERMSIG(status);
    signal(signo, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signo);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signo);
    _exit(128 + signo);
  }
  program_pid_ = pid_;
  if (options.job_control) {
    close(job_pid_pipe[1]);
    while (read(job_pid_pipe[0], &program_pid_, sizeof program_pid_) < 0 && errno == EINTR) {
    }
    close(job_pid_pipe[0]);
  }
}

PtySession::~PtySession() {
  if (pid_ > 0 && !exit_) {
    kill(program_pid_, SIGKILL);
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool PtySession::pump(Duration timeout) {
  if (master_ < 0) return false;
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return false;
  bool any = false;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      output_.append(buffer, static_cast<std::size_t>(got));
      emulator_.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      any = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return any;  // EAGAIN: all read; EIO: nobody writes any more
  }
}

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
  if (ioctl(master_, TIOCSWINSZ, &ws) != 0) fail("TIOCSWINSZ");
}

void PtySession::close_terminal() {
  if (master_ < 0) return;
  pump(Duration(0));
  close(master_);
  master_ = -1;
}

bool PtySession::wait_until(const std::function<bool()>& condition, Duration timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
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
    if (!pump(slice)) return slice == quiet;
    if (Clock::now() >= deadline) return false;
  }
}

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
      pump(Duration(slice < 5 ? slice : 5));
    } else {
      pollfd none{-1, 0, 0};
      poll(&none, 0, slice < 5 ? slice : 5);
    }
  }
  while (pump(Duration(0))) {
  }
  return exit_;
}

termios PtySession::modes() const {
  termios now{};
  if (tcgetattr(slave_, &now) != 0) fail("tcgetattr");
  return now;
}

int PtySession::file_flags() const {
  int flags = fcntl(slave_, F_GETFL);
  if (flags < 0) fail("F_GETFL");
  return flags;
}

void PtySession::set_file_flags(int flags) {
  if (fcntl(slave_, F_SETFL, flags) != 0) fail("F_SETFL");
}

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
  return (modes.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) == 0 && (modes.c_oflag & OPOST) == 0 &&
         (modes.c_iflag & (ICRNL | IXON)) == 0;
}

std::string without_wrap_marker(std::string picture) {
  const std::string marker = " wrap\n";
  if (picture.size() >= marker.size() && picture.compare(picture.size() - marker.size(), marker.size(), marker) == 0) {
    picture.erase(picture.size() - marker.size(), marker.size() - 1);
  }
  return picture;
}

bool cloexec_pipe(int fds[2]) {
  if (pipe(fds) != 0) return false;
  for (int i = 0; i < 2; ++i) fcntl(fds[i], F_SETFD, FD_CLOEXEC);
  return true;
}

}  // namespace pty_driver
