#include "tests/pty/fault_driver.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace faults {

std::string program_path(program_model::Program program) {
  return program == program_model::Program::Ombru ? OMBRU_PATH : SORVEL_PATH;
}

std::string model_after(program_model::Program program, const std::string& keys) {
  return program_model::model_screen(program, [&](console::MemoryTerminal& term) { term.type(keys).snap("here"); });
}

testing::AssertionResult shows(pty_driver::PtySession& app, const std::string& expected, pty_driver::Duration timeout) {
  if (app.wait_until([&] { return app.picture() == expected; }, timeout)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the terminal does not show the expected screen"
                                     << program_model::side_by_side(expected, app.picture());
}

// The program is already starting while the model screen is worked out, as app is declared before
// expected. Keys go out only after the title screen matches; if it never does, none are sent and
// reached holds the failure.
Driven::Driven(const Place& place, const pty_driver::Options& options)
    : app(program_path(place.program), options), expected(model_after(place.program, place.keys)) {
  testing::AssertionResult title = shows(app, model_after(place.program, ""));
  if (!title) {
    reached = testing::AssertionFailure() << "no title screen: " << title.message();
    return;
  }
  app.send(place.keys);
  reached = shows(app, expected);
}

bool ends_within(pid_t pid, std::chrono::milliseconds limit) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
    char state = process_state(pid);
    // Both count as ended: 'Z' has exited but is not yet waited for, 0 means no /proc entry could
    // be read.
    if (state == 'Z' || state == 0) return true;
  }
  return false;
}

bool ends_reading(pty_driver::PtySession& app, std::chrono::milliseconds limit) {
  pid_t pid = app.pid();
  auto ended = [pid] {
    char state = process_state(pid);
    return state == 'Z' || state == 0;
  };
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    // Waiting in slices of 20 ms through the session, rather than sleeping, lets the terminal go
    // on reading. The check after the loop catches an end right at the limit.
    if (app.wait_until(ended, std::chrono::milliseconds(20))) return true;
  }
  return ended();
}

bool stall_output(pty_driver::PtySession& app) {
  app.read_at(0);
  int before = -1;
  int same = 0;
  for (int sent = 0; sent < 4000 && app.running(); ++sent) {
    kill(app.pid(), SIGWINCH);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // A turn counts only where the program has slept since the repaint
    // was asked for: on a loaded machine one that has not run yet has not
    // written yet either.
    if (process_state(app.pid()) != 'S') continue;
    int now = app.unread_output();
    same = now == before ? same + 1 : 0;
    before = now;
    // The reader's buffer is full long before the kernel's other buffers
    // are, and only it can be seen: a few hundred repaints more fill them.
    if (now > 1024 && same >= 150) return true;
  }
  return false;
}

namespace {

// Fields of /proc/<pid>/stat after the command name.
std::vector<std::string> stat_fields(pid_t pid) {
  // A process that ends between the open and the read makes the read fail
  // (ESRCH), which the stream reports by throwing: it is then gone.
  std::string text;
  try {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return {};
  }
  std::vector<std::string> fields;
  // The command name may itself hold spaces and parentheses, so the last ')' is the one that ends
  // it: "7 (a) b) S 1" gives "S" as field 0.
  std::size_t close = text.rfind(')');
  if (close == std::string::npos) return fields;
  std::istringstream rest(text.substr(close + 1));
  std::string field;
  while (rest >> field) fields.push_back(field);
  return fields;  // [0] is the state, [11] utime, [12] stime
}

double seconds_of(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

double cpu_seconds_of(pid_t pid) {
  std::vector<std::string> fields = stat_fields(pid);
  // Index 12 is read below, so 13 fields are needed; a process that is gone yields none and gives
  // -1.
  if (fields.size() < 13) return -1.0;
  double ticks = std::stod(fields[11]) + std::stod(fields[12]);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double reaped_children_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
}

long blocking_syscall(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  // The kernel writes the word "running" for a process that is not blocked, which fails to parse
  // as a number.
  if (!(in >> number)) return -1;
  return number;
}

long peak_memory_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    // stol skips the blanks after the label and stops at the unit, so "VmHWM:   5120 kB" gives
    // 5120.
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

char process_state(pid_t pid) {
  std::vector<std::string> fields = stat_fields(pid);
  return fields.empty() ? '\0' : fields[0][0];
}

}  // namespace faults
