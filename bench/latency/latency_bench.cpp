// Key echo on a pseudo-terminal: how long a typed key takes to come back
// on the screen, and the CPU the program spends on it, for both programs
// at an answer prompt and for the peers (an ncurses echo, a bare echo)
// on the same terminal in the same run, the keys going to each in turn. The keys alternate between a
// letter and Backspace, so every one of them is echoed.
//
//   cmake --build build --target latency_bench && build/bin/latency_bench
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/pty/pty_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int KEYS = 400;
constexpr int QUIET_MS = 300;  // no output for this long: the program waits for a key

struct Peer {
  const char* name;
  std::vector<const char*> argv;
  const char* ready_text;  // on the screen once the prompt waits
  bool answers = false;    // the terminal answers the program's questions
};

// Nanoseconds of CPU time a process has used, from the scheduler.
long long cpu_ns(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  in >> ns;
  return ns;
}

// Reads what the program writes until it has been quiet for `quiet_ms`;
// false when nothing came at all.
bool drain(int master, pty_driver::Emulator& screen, int quiet_ms) {
  bool any = false;
  pollfd fd{master, POLLIN, 0};
  while (poll(&fd, 1, quiet_ms) > 0) {
    char buffer[8192];
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    screen.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    any = true;
  }
  return any;
}

struct Figures {
  double median_ms = -1;
  double cpu_us = -1;
};

// A peer on a pseudo-terminal of its own, waiting at its prompt.
class Run {
 public:
  explicit Run(const Peer& peer) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      std::vector<char*> args;
      for (const char* arg : peer.argv) args.push_back(const_cast<char*>(arg));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    if (peer.answers) {
      screen_.on_reply([this](std::string_view bytes) {
        ssize_t ignored = write(master_, bytes.data(), bytes.size());
        (void)ignored;
      });
    }
    for (auto end = Clock::now() + std::chrono::seconds(10); !screen_.contains(peer.ready_text);) {
      if (Clock::now() > end) return;
      drain(master_, screen_, 10);
    }
    drain(master_, screen_, QUIET_MS);
    ready_ = true;
    cpu_before_ = cpu_ns(pid_);
  }
  ~Run() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(master_);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Types one key and waits for its echo; false when none came.
  bool type(char key) {
    if (!ready_) return false;
    auto sent = Clock::now();
    pollfd fd{master_, POLLIN, 0};
    if (write(master_, &key, 1) != 1 || poll(&fd, 1, 2000) <= 0) {
      ready_ = false;
      return false;
    }
    latencies_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    drain(master_, screen_, 2);  // the rest of the echo, if it came in parts
    return true;
  }
  Figures figures() {
    Figures out;
    long long cpu_after = cpu_ns(pid_);
    if (!ready_ || latencies_.size() != KEYS || cpu_before_ <= 0) return out;
    std::sort(latencies_.begin(), latencies_.end());
    out.median_ms = latencies_[latencies_.size() / 2];
    out.cpu_us = static_cast<double>(cpu_after - cpu_before_) / 1e3 / KEYS;
    return out;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ready_ = false;
  long long cpu_before_ = -1;
  pty_driver::Emulator screen_;
  std::vector<double> latencies_;
};

}  // namespace

int main() {
  std::vector<Peer> peers = {
      {"ombru", {OMBRU_PATH}, "Press ENTER to continue", true},
      {"sorvel", {SORVEL_PATH}, "Press ENTER", true},
      {"ombru (terminal answering nothing)", {OMBRU_PATH}, "Press ENTER to continue"},
      {"sorvel (terminal answering nothing)", {SORVEL_PATH}, "Press ENTER"},
  };
#ifdef ECHO_PEER_PATH
  peers.push_back({"ncurses", {ECHO_PEER_PATH}, "Your answer:"});
  peers.push_back({"bare echo", {ECHO_PEER_PATH, "--bare"}, "Your answer:"});
#endif
  std::printf("latency_bench: %d keys typed at an answer prompt on an 80 x 25 pseudo-terminal, a letter and\n"
              "Backspace in turn; latency from the key written to its echo read back\n",
              KEYS);
  std::vector<std::unique_ptr<Run>> runs;
  runs.reserve(peers.size());
  for (const Peer& peer : peers) runs.push_back(std::make_unique<Run>(peer));
  // Key by key in turn, so that all of them see the same machine.
  for (int key = 0; key < KEYS; ++key) {
    for (auto& run : runs) run->type(key % 2 == 0 ? 'a' : '\x7f');
  }
  std::vector<Figures> figures;
  figures.reserve(runs.size());
  for (auto& run : runs) figures.push_back(run->figures());
  for (std::size_t i = 0; i < peers.size(); ++i) {
    if (figures[i].median_ms < 0) {
      std::printf("  %-35s  no prompt, or a key was not echoed\n", peers[i].name);
      continue;
    }
    std::printf("  %-35s  echo latency, median %.3f ms; CPU per key %.1f us\n", peers[i].name, figures[i].median_ms,
                figures[i].cpu_us);
  }
#ifndef ECHO_PEER_PATH
  std::printf("  (no ncurses peer: ncurses was not found at configure time; bench/install-deps installs it)\n");
#endif
  return 0;
}
