// Key echo on a pseudo-terminal: how long a typed key takes to come back
// on the screen, and the CPU the program spends on it, for both programs
// at an answer prompt and for the peers (an ncurses echo, a bare echo)
// on the same terminal in the same run. The keys alternate between a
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

Figures measure(const Peer& peer) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    std::vector<char*> args;
    for (const char* arg : peer.argv) args.push_back(const_cast<char*>(arg));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  Figures figures;
  pty_driver::Emulator screen;
  for (auto end = Clock::now() + std::chrono::seconds(10); !screen.contains(peer.ready_text);) {
    if (Clock::now() > end) break;
    drain(master, screen, 10);
  }
  drain(master, screen, QUIET_MS);
  if (screen.contains(peer.ready_text)) {
    std::vector<double> latencies;
    long long cpu_before = cpu_ns(pid);
    for (int key = 0; key < KEYS; ++key) {
      const char typed = key % 2 == 0 ? 'a' : '\x7f';
      auto sent = Clock::now();
      if (write(master, &typed, 1) != 1) break;
      pollfd fd{master, POLLIN, 0};
      if (poll(&fd, 1, 2000) <= 0) break;
      latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      drain(master, screen, 2);  // the rest of the echo, if it came in parts
    }
    long long cpu_after = cpu_ns(pid);
    if (latencies.size() == KEYS && cpu_before > 0) {
      std::sort(latencies.begin(), latencies.end());
      figures.median_ms = latencies[latencies.size() / 2];
      figures.cpu_us = static_cast<double>(cpu_after - cpu_before) / 1e3 / KEYS;
    }
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  return figures;
}

}  // namespace

int main() {
  std::vector<Peer> peers = {
      {"ombru", {OMBRU_PATH}, "Press ENTER to continue"},
      {"sorvel", {SORVEL_PATH}, "Press ENTER"},
  };
#ifdef ECHO_PEER_PATH
  peers.push_back({"ncurses", {ECHO_PEER_PATH}, "Your answer:"});
  peers.push_back({"bare echo", {ECHO_PEER_PATH, "--bare"}, "Your answer:"});
#endif
  std::printf("latency_bench: %d keys typed at an answer prompt on an 80 x 25 pseudo-terminal, a letter and\n"
              "Backspace in turn; latency from the key written to its echo read back\n",
              KEYS);
  std::vector<Figures> figures;
  for (const Peer& peer : peers) figures.push_back(measure(peer));
  for (std::size_t i = 0; i < peers.size(); ++i) {
    if (figures[i].median_ms < 0) {
      std::printf("  %-9s  no prompt, or a key was not echoed\n", peers[i].name);
      continue;
    }
    std::printf("  %-9s  echo latency, median %.3f ms; CPU per key %.1f us\n", peers[i].name, figures[i].median_ms,
                figures[i].cpu_us);
  }
#ifndef ECHO_PEER_PATH
  std::printf("  (no ncurses peer: ncurses was not found at configure time; bench/install-deps installs it)\n");
#endif
  return 0;
}
