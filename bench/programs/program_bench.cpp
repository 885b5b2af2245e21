// Benchmark of the two programs as a user meets them, through a
// pseudo-terminal: start-up time to the title screen (against /bin/true),
// the bytes a whole consultation writes (against repainting the whole
// screen at every wait), peak resident memory, and the CPU time used while
// the program waits ten seconds at a prompt; and a long paste at the title
// prompt followed by Ctrl+C: how long the program takes to end after the
// Ctrl+C, its peak memory and the bells it rings.
//
//   cmake --build build --target program_bench && build/bin/program_bench
//   build/bin/program_bench paste      (the paste only)
//   build/bin/program_bench link       (the slow or stalled link only: Ctrl+C
//                                      to exit at 960 B/s and stalled, SIGSEGV to death stalled)
//   build/bin/program_bench typed      (a consultation typed ahead at 960 and
//                                      9,600 B/s, the terminal answering or not)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/sequences.h"
#include "tests/pty/pty_driver.h"
#include "tests/support/program_model.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int START_RUNS = 21;
constexpr std::chrono::seconds IDLE_WAIT{10};
constexpr milliseconds DEADLINE{10000};

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Nanoseconds of CPU time a process has used, from the scheduler.
long long cpu_ns(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  in >> ns;
  return ns;
}

// A program on an 80 x 25 pseudo-terminal; every byte it writes is counted
// and shown on an emulator.
class Run {
 public:
  explicit Run(const std::string& program) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The terminal answers the program's questions, as terminals do.
    emulator_.on_reply([this](std::string_view bytes) { send(bytes); });
  }
  ~Run() {
    if (!reaped_) {
      kill(pid_, SIGKILL);
      finish();
    }
    close(master_);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  bool ok() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }
  std::size_t bytes() const { return output_.size(); }
  const std::string& output() const { return output_; }
  const pty_driver::Emulator& screen() const { return emulator_; }

  // Reads what comes within `wait`; false when nothing came.
  bool pump(milliseconds wait) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return false;
    char buffer[8192];
    bool any = false;
    for (;;) {
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) return any;
      output_.append(buffer, static_cast<std::size_t>(got));
      emulator_.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      any = true;
    }
  }
  template <class Condition>
  bool wait_until(Condition condition) {
    for (auto end = Clock::now() + DEADLINE; !condition();) {
      if (Clock::now() >= end) return false;
      pump(milliseconds(10));
    }
    return true;
  }
  bool wait_for_picture(const std::string& picture) {
    return wait_until([&] { return emulator_.picture() == picture; });
  }
  void send(std::string_view keys) {
    while (!keys.empty()) {
      ssize_t n = write(master_, keys.data(), keys.size());
      if (n > 0) keys.remove_prefix(static_cast<std::size_t>(n));
      if (n <= 0) pump(milliseconds(5));
    }
  }
  // Whether the program has ended (it is not reaped yet).
  bool ended() const {
    siginfo_t info{};
    return reaped_ ||
           (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0);
  }
  // Waits for the end; the status and the resource use of the program.
  rusage finish() {
    int status = 0;
    while (!reaped_) {
      pid_t got = wait4(pid_, &status, WNOHANG, &usage_);
      if (got == pid_) {
        reaped_ = true;
        status_ = status;
      } else {
        pump(milliseconds(5));
      }
    }
    while (pump(milliseconds(0))) {
    }
    return usage_;
  }
  int exit_code() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_); }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point started_;
  std::string output_;
  pty_driver::Emulator emulator_;
  bool reaped_ = false;
  int status_ = 0;
  rusage usage_{};
};

struct Program {
  const char* name;
  program_model::Program which;
  const char* path;
  std::vector<std::string> steps;  // keys typed at each wait of a whole consultation
};

std::string title_picture(program_model::Program which) {
  return program_model::model_screen(which, [](console::MemoryTerminal& term) { term.snap("title"); });
}

// Milliseconds from the start of /bin/true to its end.
double time_true() {
  Run run("/bin/true");
  run.finish();
  return ms_between(run.started(), Clock::now());
}

// Milliseconds from the start of the program to its complete title screen.
double time_to_title(const Program& p, const std::string& title) {
  Run run(p.path);
  if (!run.wait_for_picture(title)) return -1.0;
  double ms = ms_between(run.started(), Clock::now());
  kill(run.pid(), SIGTERM);
  run.finish();
  return ms;
}

void start_up(const std::vector<Program>& programs) {
  std::vector<double> base;
  std::vector<std::vector<double>> times(programs.size());
  std::vector<std::string> titles;
  titles.reserve(programs.size());
  for (const Program& p : programs) titles.push_back(title_picture(p.which));
  for (int i = 0; i < START_RUNS; ++i) {  // interleaved, so all see the same machine
    base.push_back(time_true());
    for (std::size_t k = 0; k < programs.size(); ++k) times[k].push_back(time_to_title(programs[k], titles[k]));
  }
  double true_ms = median(base);
  std::printf("start-up, median of %d runs on a pty: /bin/true %.2f ms\n", START_RUNS, true_ms);
  for (std::size_t k = 0; k < programs.size(); ++k) {
    if (std::find(times[k].begin(), times[k].end(), -1.0) != times[k].end()) {
      std::printf("  %s: the title screen did not appear\n", programs[k].name);
      continue;
    }
    double ms = median(times[k]);
    std::printf("  %-6s to its title screen %.2f ms, %.2f ms above /bin/true (target: under 5 ms)  %s\n",
                programs[k].name, ms, ms - true_ms, ms - true_ms < 5.0 ? "met" : "MISSED");
  }
}

// Bytes that write every one of the 2000 cells of a screen: one cursor
// move to the start of each row, then the row's 80 glyphs.
std::size_t all_cells_bytes(const std::string& picture) {
  std::size_t bytes = 0;
  int row = 0;
  for (const std::string& text : program_model::picture_rows(picture)) {
    bytes += console::seq::csi({++row}, console::seq::CUP).size() + text.size();
  }
  return bytes;
}

// One whole consultation. At every wait the program is also made to
// repaint everything (SIGWINCH), to measure what a repaint costs there;
// those bytes are kept apart from the consultation's own.
void consultation(const Program& p) {
  program_model::ModelRun model = program_model::run_model(p.which, [&](console::MemoryTerminal& term) {
    for (std::size_t i = 0; i < p.steps.size(); ++i) term.snap("wait " + std::to_string(i + 1)).type(p.steps[i]);
  });
  Run run(p.path);
  std::size_t repaint_bytes = 0;
  std::size_t largest_repaint = 0;
  std::size_t all_cells = 0;
  for (std::size_t i = 0; i < p.steps.size(); ++i) {
    if (!run.wait_for_picture(model.waits[i].picture)) {
      std::printf("  %s: wait %zu did not show the expected screen\n", p.name, i + 1);
      return;
    }
    std::size_t before = run.bytes();
    kill(run.pid(), SIGWINCH);
    // The repaint starts with a clear, so the model's screen shows again
    // once the whole of it came; then the program is quiet.
    if (!run.wait_until([&] { return run.bytes() > before; }) || !run.wait_for_picture(model.waits[i].picture)) {
      std::printf("  %s: no repaint at wait %zu\n", p.name, i + 1);
      return;
    }
    while (run.pump(milliseconds(20))) {
    }
    std::size_t repaint = run.bytes() - before;
    repaint_bytes += repaint;
    largest_repaint = std::max(largest_repaint, repaint);
    all_cells += all_cells_bytes(model.waits[i].picture);
    run.send(p.steps[i]);
  }
  // The farewell is random; the notice waits for one more key.
  bool answered = false;
  for (auto end = Clock::now() + DEADLINE; !run.ended() && Clock::now() < end;) {
    run.pump(milliseconds(10));
    if (!answered && run.screen().contains("NOTICE TO USERS OF OMBRU")) {
      run.send(" ");
      answered = true;
    }
  }
  rusage usage = run.finish();
  std::size_t own = run.bytes() - repaint_bytes;
  std::size_t waits = p.steps.size();
  std::size_t estimate = waits * largest_repaint;
  std::printf(
      "  %-6s %zu waits: consultation %zu bytes; a whole repaint %zu bytes at the busiest screen, %zu on average\n",
      p.name, waits, own, largest_repaint, repaint_bytes / waits);
  // The baseline repaints all 2000 cells whenever the screen changes; it is
  // counted at the waits only (typed echo would add more), so it is low.
  std::printf("         repainting all 2000 cells at every wait: %zu bytes: ratio %.3f (target: under 0.333)  %s\n",
              all_cells, static_cast<double>(own) / static_cast<double>(all_cells),
              own * 3 < all_cells ? "met" : "MISSED");
  std::printf("         (against %zu x the busiest screen's repaint, %zu bytes: ratio %.3f)\n", waits, estimate,
              static_cast<double>(own) / static_cast<double>(estimate));
  std::printf("         (against a repaint of each wait's own screen, %zu bytes in all: ratio %.3f)\n", repaint_bytes,
              static_cast<double>(own) / static_cast<double>(repaint_bytes));
  double mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::printf("         exit status %d; peak resident memory %ld KiB = %.2f MiB (target: under 4 MiB)  %s\n",
              run.exit_code(), usage.ru_maxrss, mib, mib < 4.0 ? "met" : "MISSED");
}

void idle(const Program& p) {
  Run run(p.path);
  if (!run.wait_for_picture(title_picture(p.which))) {
    std::printf("  %s: no title screen\n", p.name);
    return;
  }
  std::size_t bytes = run.bytes();
  long long before = cpu_ns(run.pid());
  for (auto end = Clock::now() + IDLE_WAIT; Clock::now() < end;) run.pump(milliseconds(100));
  long long after = cpu_ns(run.pid());
  if (before <= 0 || after < before) {
    std::printf("  %s: /proc/%d/schedstat cannot be read\n", p.name, static_cast<int>(run.pid()));
    return;
  }
  long long used = after - before;
  std::size_t written = run.bytes() - bytes;
  kill(run.pid(), SIGTERM);
  run.finish();
  std::printf("  %-6s CPU while waiting %lld s at the title prompt: %.3f ms; %zu bytes written meanwhile (target: none "
              "measurable)  %s\n",
              p.name, static_cast<long long>(IDLE_WAIT.count()), static_cast<double>(used) / 1e6, written,
              used < 1000000 && written == 0 ? "met" : "MISSED");
}

// A paste of `size` bytes of "a" at the title prompt, then Ctrl+C.
void paste(const Program& p, std::size_t size) {
  Run run(p.path);
  if (!run.wait_for_picture(title_picture(p.which))) {
    std::printf("  %s: no title screen\n", p.name);
    return;
  }
  auto start = Clock::now();
  run.send(std::string(size, 'a'));
  auto pasted = Clock::now();
  run.send("\x03");
  auto end = pasted + std::chrono::seconds(120);
  while (!run.ended() && Clock::now() < end) run.pump(milliseconds(5));
  auto ended = Clock::now();
  bool in_time = run.ended();
  if (!in_time) kill(run.pid(), SIGKILL);
  rusage usage = run.finish();
  long bells = std::count(run.output().begin(), run.output().end(), '\a');
  std::printf("  %-6s %zu kB pasted in %.0f ms; ended %s%.0f ms after Ctrl+C with status %d; peak resident memory %.2f "
              "MiB; %ld bell bytes\n",
              p.name, size / 1000, ms_between(start, pasted), in_time ? "" : "(killed: not ended) ",
              ms_between(pasted, ended), run.exit_code(), static_cast<double>(usage.ru_maxrss) / 1024.0, bells);
}

}  // namespace

// The one-letter state of a process from /proc ('Z' once it has ended).
char state_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '\0' : text[close + 2];
}

// The program at its title prompt with the terminal reading nothing, made
// to repaint until the kernel's buffer is full.
bool stall(pty_driver::PtySession& app) {
  app.read_at(0);
  int before = -1;
  int same = 0;
  for (int sent = 0; sent < 2000; ++sent) {
    kill(app.pid(), SIGWINCH);
    usleep(2000);
    int now = app.unread_output();
    same = now == before ? same + 1 : 0;
    before = now;
    // The reader's buffer is full long before the kernel's other buffers
    // are, and only it can be seen: a few hundred repaints more fill them.
    if (now > 1024 && same >= 150) return true;
  }
  return false;
}

// Milliseconds from the event (Ctrl+C typed or a signal sent) until the
// process has ended, the terminal reading at `rate` bytes a second (0:
// nothing): one that answers nothing with the kernel's buffer full, one
// that answers with a frame in flight; -1 when it had not ended after 60 s.
double link_ending_ms(const Program& p, int rate, int signo, bool answers) {
  pty_driver::Options options;
  options.answers = answers;
  pty_driver::PtySession app(p.path, options);
  if (!app.wait_for_text("(Y/n)", milliseconds(10000)) && !app.wait_quiet()) return -1;
  if (answers) {
    app.read_at(0);
    for (int i = 0; i < 3; ++i) {
      kill(app.pid(), SIGWINCH);
      usleep(20000);
    }
  } else if (!stall(app)) {
    return -1;
  }
  app.read_at(rate);
  auto sent = Clock::now();
  if (signo == 0) {
    app.send(pty_driver::keys::CTRL_C);
  } else {
    app.send_signal(signo);
  }
  while (state_of(app.pid()) != 'Z') {
    if (Clock::now() - sent > std::chrono::seconds(60)) return -1;
    app.wait_quiet(milliseconds(1), milliseconds(1));
  }
  double ms = ms_between(sent, Clock::now());
  app.read_everything();
  app.wait_exit();
  return ms;
}

// A whole consultation typed ahead, a key every 20 ms, while the terminal
// reads `rate` bytes a second: the time from the first key to the screen
// of the last wait (the closing question), and the bytes sent meanwhile.
// A terminal that answers the program's questions against one that
// answers nothing, which gets every frame as the writer takes it.
void typed_ahead(const Program& p, int rate, bool answers) {
  program_model::ModelRun model = program_model::run_model(p.which, [&](console::MemoryTerminal& term) {
    for (std::size_t i = 0; i < p.steps.size(); ++i) term.snap("wait " + std::to_string(i + 1)).type(p.steps[i]);
  });
  std::string keys;
  for (std::size_t i = 0; i + 1 < p.steps.size(); ++i) keys += p.steps[i];
  const std::string last = pty_driver::without_wrap_marker(model.waits[p.steps.size() - 1].picture);
  const std::string title = pty_driver::without_wrap_marker(model.waits[0].picture);
  pty_driver::Options options;
  options.answers = answers;
  pty_driver::PtySession app(p.path, options);
  auto shows = [&](const std::string& picture) { return pty_driver::without_wrap_marker(app.picture()) == picture; };
  if (!app.wait_until([&] { return shows(title); }, DEADLINE)) {
    std::printf("  %s: no title screen\n", p.name);
    return;
  }
  app.read_at(rate);
  std::size_t before = app.output().size();
  auto start = Clock::now();
  for (char key : keys) {
    app.send(std::string(1, key));
    app.wait_until([] { return false; }, milliseconds(20));
  }
  bool shown = app.wait_until([&] { return shows(last); }, std::chrono::seconds(60));
  auto end = Clock::now();
  if (!shown)
    std::printf("%s", program_model::side_by_side(last, pty_driver::without_wrap_marker(app.picture())).c_str());
  std::size_t sent = app.output().size() - before;
  app.read_everything();
  app.send("\x03");
  app.wait_exit();
  std::size_t questions = 0;
  for (std::size_t at = app.output().find("\x1b[c", before); at != std::string::npos;
       at = app.output().find("\x1b[c", at + 1)) {
    ++questions;
  }
  std::string speed = rate < 0 ? std::string("full speed") : std::to_string(rate) + " B/s";
  std::printf("  %-6s %10s, %-18s %zu keys: the last screen %s %.2f s after the first key; %zu bytes, %zu questions "
              "(%.2f %% of the bytes)\n",
              p.name, speed.c_str(), answers ? "answering:" : "answering nothing:", keys.size(),
              shown ? "shown" : "NOT SHOWN", ms_between(start, end) / 1000.0, sent, questions,
              100.0 * 3.0 * static_cast<double>(questions) / static_cast<double>(sent));
}

void link(const Program& p) {
  rlimit core{};
  getrlimit(RLIMIT_CORE, &core);
  core.rlim_cur = 0;  // no core file from the SIGSEGV
  setrlimit(RLIMIT_CORE, &core);
  auto figure = [](double ms) {
    if (ms < 0) return std::string("not ended in 60 s");
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return std::string(text);
  };
  for (bool answers : {true, false}) {
    std::printf("  %-6s %s: Ctrl+C to exit at 960 B/s: %s; stalled: %s; SIGSEGV to death, stalled: %s\n", p.name,
                answers ? "a terminal that answers, a frame in flight" : "one that answers nothing, buffer full",
                figure(link_ending_ms(p, 960, 0, answers)).c_str(), figure(link_ending_ms(p, 0, 0, answers)).c_str(),
                figure(link_ending_ms(p, 0, SIGSEGV, answers)).c_str());
  }
}

int main(int argc, char** argv) {
  const std::vector<Program> programs = {
      {"ombru", program_model::Program::Ombru, OMBRU_PATH,
       program_model::whole_consultation(program_model::Program::Ombru)},
      {"sorvel", program_model::Program::Sorvel, SORVEL_PATH,
       program_model::whole_consultation(program_model::Program::Sorvel)},
  };
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("program_bench (%s build)\n", BUILD_TYPE);
  bool paste_only = argc > 1 && std::string(argv[1]) == "paste";
  if (argc > 1 && std::string(argv[1]) == "link") {
    std::printf("a slow or stalled link:\n");
    for (const Program& p : programs) link(p);
    return 0;
  }
  bool typed_only = argc > 1 && std::string(argv[1]) == "typed";
  if (typed_only || (argc == 1)) {
    std::printf("a consultation typed ahead on a slow link, a key every 20 ms:\n");
    for (const Program& p : programs) {
      for (int rate : {960, 9600, -1}) {
        for (bool answers : {true, false}) typed_ahead(p, rate, answers);
      }
    }
    if (typed_only) return 0;
  }
  if (!paste_only) {
    start_up(programs);
    std::printf("whole consultations:\n");
    for (const Program& p : programs) consultation(p);
    std::printf("idle:\n");
    for (const Program& p : programs) idle(p);
  }
  std::printf("a paste at the title prompt, then Ctrl+C:\n");
  for (std::size_t size : {std::size_t{500000}, std::size_t{2000000}}) paste(programs[0], size);
  if (!paste_only) {
    std::printf("a slow or stalled link:\n");
    for (const Program& p : programs) link(p);
  }
  return 0;
}
