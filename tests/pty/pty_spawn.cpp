// Opening the pseudo-terminal and starting the program on it, alone or as
// a shell's foreground job.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tests/pty/pty_driver.h"

namespace pty_driver {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("pty_driver: " + what + ": " + std::strerror(errno));
}

// The environment of this process with TERM=xterm-256color and the
// options' settings; later settings of a name win.
std::vector<std::string> environment_of(const Options& options) {
  std::vector<std::string> all;
  for (char** e = environ; *e != nullptr; ++e) all.emplace_back(*e);
  all.emplace_back("TERM=xterm-256color");
  for (const std::string& e : options.env) all.push_back(e);
  std::vector<std::string> kept;
  for (std::size_t i = all.size(); i-- > 0;) {
    std::string name = all[i].substr(0, all[i].find('='));
    bool seen = false;
    for (const std::string& k : kept) seen = seen || std::string_view(k).substr(0, name.size() + 1) == name + "=";
    if (!seen) kept.push_back(all[i]);
  }
  return kept;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> out;
  out.reserve(texts.size() + 1);
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// In the child: the terminal as standard input, output and error, signals
// as a fresh program expects them, then the program.
[[noreturn]] void exec_program(const std::string& program, int slave, bool stdin_not_a_terminal, char** argv,
                               char** envp) {
  int input = slave;
  if (stdin_not_a_terminal) input = open("/dev/null", O_RDONLY);
  dup2(input, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(slave, STDERR_FILENO);
  // A test runner may have ignored or blocked signals; the program starts clean.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTOU, SIGTTIN, SIGWINCH, SIGCHLD}) {
    signal(s, SIG_DFL);
  }
  execve(program.c_str(), argv, envp);
  static const char message[] = "pty_driver: cannot start the program\r\n";
  ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
  (void)ignored;
  _exit(127);
}

// In the child, as a shell: the program runs as the foreground job in a
// process group of its own, and this session leader waits for it and
// ends as it ended. The job's pid goes to `report`.
[[noreturn]] void lead_job(const std::function<void()>& start, int slave, int report) {
  int go[2];
  if (!cloexec_pipe(go)) _exit(126);
  pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    char byte = 0;
    while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
    }
    start();
  }
  setpgid(job, job);
  tcsetpgrp(slave, job);
  ssize_t ignored = write(go[1], "g", 1);
  ignored = write(report, &job, sizeof job);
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

}  // namespace

void PtySession::open_terminal() {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(size_.rows);
  ws.ws_col = static_cast<unsigned short>(size_.columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) fail("openpty");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  tcgetattr(slave_, &initial_modes_);
}

void PtySession::spawn(const std::string& program, const Options& options) {
  // Everything the child needs is prepared before fork.
  std::vector<std::string> env_text = environment_of(options);
  std::vector<char*> envp = pointers_to(env_text);
  std::vector<std::string> arg_text{program};
  arg_text.insert(arg_text.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv = pointers_to(arg_text);
  int slave = slave_;
  auto start = [&] { exec_program(program, slave, options.stdin_not_a_terminal, argv.data(), envp.data()); };

  int job_pid_pipe[2] = {-1, -1};
  if (options.job_control && !cloexec_pipe(job_pid_pipe)) fail("pipe");
  pid_ = fork();
  if (pid_ < 0) fail("fork");
  if (pid_ == 0) {
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    if (!options.job_control) start();
    lead_job(start, slave_, job_pid_pipe[1]);
  }
  program_pid_ = pid_;
  if (options.job_control) {
    close(job_pid_pipe[1]);
    while (read(job_pid_pipe[0], &program_pid_, sizeof program_pid_) < 0 && errno == EINTR) {
    }
    close(job_pid_pipe[0]);
  }
}

void PtySession::start_background_writer(std::size_t count, char byte) {
  std::string bytes(count, byte);
  int slave = slave_;
  writer_pid_ = fork();
  if (writer_pid_ < 0) fail("fork");
  if (writer_pid_ == 0) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      ssize_t n = write(slave, at, left);
      if (n > 0) {
        at += n;
        left -= static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EINTR) {
        _exit(1);  // EAGAIN included: a writer that expects to block loses its output
      }
    }
    _exit(0);
  }
}

std::optional<bool> PtySession::wait_background_writer(Duration timeout) {
  if (writer_pid_ < 0) return std::nullopt;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(writer_pid_, &status, WNOHANG) == writer_pid_) {
      writer_pid_ = -1;
      while (pump(Duration(0))) {
      }
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    pump(Duration(5));
  }
}

}  // namespace pty_driver
