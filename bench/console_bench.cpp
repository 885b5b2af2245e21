// Console benchmark: bytes the real terminal is sent for a whole repaint
// and for a one-cell change, and the CPU time spent while the program
// waits ten seconds for a key. Measured through a pseudo-terminal: the
// benchmark starts itself as the program ("--child") on a pty and reads
// what it writes.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "console/console.h"
#include "console/tty/tty_main.h"
#include "console/tty/tty_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

long cpu_microseconds(const rusage& usage) {
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

timeval minus(timeval a, timeval b) {
  long microseconds = (a.tv_sec - b.tv_sec) * 1000000L + (a.tv_usec - b.tv_usec);
  timeval result{};
  result.tv_sec = static_cast<decltype(result.tv_sec)>(microseconds / 1000000L);
  result.tv_usec = static_cast<decltype(result.tv_usec)>(microseconds % 1000000L);
  return result;
}

long own_cpu_microseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return cpu_microseconds(usage);
}

// A screen with every cell in use: text rows and half-block bars.
void draw_busy_screen(console::Console& con) {
  con.clear_screen();
  for (int row = 1; row <= 25; ++row) {
    con.locate(row, 1);
    std::string text;
    for (int column = 1; column <= 80; ++column) {
      bool bar = row >= 8 && row <= 18 && row % 2 == 0 && column % 10 != 0;
      text += bar ? console::HALF_BLOCK : static_cast<char>('A' + (row + column) % 26);
    }
    con.print_text(text);
  }
  con.locate(25, 1);
}

// The program on the pty. Each key press moves it one step on.
void bench_program(console::Console& con) {
  draw_busy_screen(con);
  con.wait_any_key();  // 1: the whole screen has gone out
  con.locate(12, 40);
  con.print_text("#");
  con.locate(25, 1);
  con.wait_any_key();  // 2: one cell changed
  long before = own_cpu_microseconds();
  con.wait_any_key();  // 3: the idle wait
  long idle = own_cpu_microseconds() - before;
  con.locate(1, 1);
  con.print_text("IDLE-CPU " + std::to_string(idle) + " us;");
  con.wait_any_key();
}

class Pty {
 public:
  Pty() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      execl("/proc/self/exe", "console_bench", "--child", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  bool started() const { return pid_ > 0; }

  // Reads until no output has come for 300 ms; returns what came.
  std::string read_until_quiet() {
    std::string got;
    char buffer[4096];
    for (;;) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 300) <= 0) return got;
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return got;
      got.append(buffer, static_cast<std::size_t>(n));
    }
  }
  void send(char c) {
    ssize_t ignored = write(master_, &c, 1);
    (void)ignored;
  }
  // The child's CPU time: what waiting for it adds to the children's total.
  rusage finish(int& status) {
    rusage before{};
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &before);
    waitpid(pid_, &status, 0);
    getrusage(RUSAGE_CHILDREN, &after);
    close(master_);
    rusage usage{};
    usage.ru_utime = minus(after.ru_utime, before.ru_utime);
    usage.ru_stime = minus(after.ru_stime, before.ru_stime);
    return usage;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

int run_benchmark() {
  // The renderer alone, for reference.
  {
    console::tty::TtyRenderer renderer;
    console::Screen screen;
    for (int row = 1; row <= 25; ++row) {
      screen.locate(row, 1);
      for (int column = 1; column <= 80; ++column) {
        bool bar = row >= 8 && row <= 18 && row % 2 == 0 && column % 10 != 0;
        screen.put_char(bar ? console::HALF_BLOCK_CODE : static_cast<unsigned char>('A' + (row + column) % 26));
      }
    }
    screen.locate(25, 1);
    std::size_t full = renderer.frame(screen).size();
    screen.set_cell(12, 40, '#');
    std::size_t one = renderer.frame(screen).size();
    std::size_t none = renderer.frame(screen).size();
    std::printf("renderer: full repaint of a busy screen %zu bytes, one-cell change %zu bytes, no change %zu bytes\n",
                full, one, none);
  }

  Pty pty;
  if (!pty.started()) {
    std::perror("forkpty");
    return 1;
  }
  std::string start = pty.read_until_quiet();
  pty.send('1');
  std::string one_cell = pty.read_until_quiet();
  pty.send('2');
  pty.read_until_quiet();
  auto idle_start = Clock::now();
  std::this_thread::sleep_until(idle_start + std::chrono::seconds(10));
  pty.send('3');
  std::string report = pty.read_until_quiet();
  pty.send('4');
  std::string last = pty.read_until_quiet();
  int status = 0;
  rusage usage = pty.finish(status);

  std::printf("through a pty: start-up and first full repaint %zu bytes\n", start.size());
  std::printf("through a pty: one-cell change %zu bytes\n", one_cell.size());
  std::size_t at = report.find("IDLE-CPU ");
  std::string idle = at == std::string::npos ? "not reported" : report.substr(at + 9, report.find(';', at) - at - 9);
  std::printf("through a pty: CPU time while waiting 10 s for a key: %s\n", idle.c_str());
  std::printf("through a pty: whole run of the program: %.1f ms CPU, exit status %d, %zu bytes at the end\n",
              static_cast<double>(cpu_microseconds(usage)) / 1000.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              last.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
    return console::tty::run_in_terminal("console_bench", bench_program);
  return run_benchmark();
}
