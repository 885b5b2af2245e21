// The real programs on a pseudo-terminal, driven to a given wait by a key
// script, with the screen they must show there worked out on the in-memory
// terminal.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/pty/pty_driver.h"
#include "tests/support/program_model.h"

namespace faults {

// A wait of a program and the keys that lead there from the start.
struct Place {
  std::string name;  // a test name: letters, digits and underscores
  program_model::Program program;
  std::string keys;  // typed after the title screen has appeared
};

inline std::ostream& operator<<(std::ostream& out, const Place& place) { return out << place.name; }

// The title prompts of both programs, a place a test starts from.
inline const Place TITLE_PROMPTS[] = {
    {"ombru_title_prompt", program_model::Program::Ombru, ""},
    {"sorvel_title_prompt", program_model::Program::Sorvel, ""},
};

// A parameterised test's name: the place's.
inline std::string place_name(const testing::TestParamInfo<Place>& info) { return info.param.name; }

std::string program_path(program_model::Program program);

// The screen the program shows after the keys (all typed at once).
std::string model_after(program_model::Program program, const std::string& keys);

// Waits until the emulator shows `expected` exactly (cells and cursor).
testing::AssertionResult shows(pty_driver::PtySession& app, const std::string& expected,
                               pty_driver::Duration timeout = pty_driver::DEFAULT_TIMEOUT);

// Starts the program and types the keys of the place once the title screen
// is up; `reached` tells whether the screen then matched the model.
struct Driven {
  explicit Driven(const Place& place, const pty_driver::Options& options = {});
  pty_driver::PtySession app;
  std::string expected;  // the model screen at the place
  testing::AssertionResult reached = testing::AssertionFailure();
};

// Stops reading the program's output and makes it repaint (SIGWINCH) until
// the kernel's buffer for the terminal is full; false if it never fills.
// Only a terminal that answers nothing lets it fill: to one that answers,
// the program sends no new frame while one is in flight.
bool stall_output(pty_driver::PtySession& app);

// Whether the program ends (a zombie not yet waited for, or reaped by the
// shell that runs it as a job) within the limit, nothing being read
// meanwhile; and the same while the terminal reads at its rate and
// answers what it reads.
bool ends_within(pid_t pid, std::chrono::milliseconds limit);
bool ends_reading(pty_driver::PtySession& app, std::chrono::milliseconds limit);

// CPU seconds a running process has used so far (user and system), from /proc.
double cpu_seconds_of(pid_t pid);
// CPU seconds of all children of this process that have been waited for.
double reaped_children_cpu_seconds();
// The system call a process is blocked in (its number), -1 when it runs or
// the kernel does not tell.
long blocking_syscall(pid_t pid);
// The peak resident memory of a running process so far (VmHWM), in KiB;
// -1 when the kernel does not tell.
long peak_memory_kib(pid_t pid);
// The one-letter state of a process ('S' sleeping, 'R' running...), 0 when gone.
char process_state(pid_t pid);

}  // namespace faults
