// A whole consultation of each program inside tmux, a second real terminal
// next to the test emulator: at every wait the pane shows what the same
// keys show on the in-memory terminal, and after the closing "n" the
// program ends with status 0 and the terminal has its modes back.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pty/pty_driver.h"
#include "tests/support/key_script.h"
#include "tests/support/program_model.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds DEADLINE{10000};
constexpr std::chrono::milliseconds POLL{20};

struct Result {
  int status = -1;
  std::string output;
};

// Runs a command and collects its standard output and error.
Result run_command(const std::vector<std::string>& args) {
  int out[2];
  if (!pty_driver::cloexec_pipe(out)) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("TERM", "xterm-256color", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  Result result;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string rstrip(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A tmux server of its own on a private socket, with one detached 80 x 25
// session; the server is killed when the test ends, however it ends.
class TmuxServer {
 public:
  explicit TmuxServer(const std::filesystem::path& socket) : socket_(socket.string()) {}
  ~TmuxServer() {
    tmux({"kill-server"});
    std::filesystem::remove(socket_);
  }
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  Result tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {TMUX_PROGRAM, "-u", "-S", socket_, "-f", "/dev/null"});
    return run_command(args);
  }

  bool start(const std::vector<std::string>& command) {
    std::vector<std::string> args = {"new-session", "-d", "-s", "consult", "-x", "80", "-y", "25", "--"};
    args.insert(args.end(), command.begin(), command.end());
    Result started = tmux(args);
    if (started.status != 0) return false;
    return tmux({"set-option", "-t", "consult", "remain-on-exit", "on"}).status == 0;
  }

  // The pane's 25 rows, trailing blanks dropped, then "cursor r,c".
  std::string capture() const {
    std::istringstream in(tmux({"capture-pane", "-p", "-t", "consult"}).output);
    std::string out;
    std::string line;
    for (int row = 0; row < 25; ++row) {
      if (!std::getline(in, line)) line.clear();
      out += rstrip(line) + "\n";
    }
    std::string cursor = tmux({"display-message", "-p", "-t", "consult", "#{cursor_y} #{cursor_x}"}).output;
    int y = -1;
    int x = -1;
    std::istringstream(cursor) >> y >> x;
    return out + "cursor " + std::to_string(y + 1) + "," + std::to_string(x + 1) + "\n";
  }

  // Types the keys: '\r' is the Enter key, anything else literal text.
  void type(const std::string& keys) const {
    std::string text;
    for (char c : keys) {
      if (c != '\r') {
        text += c;
        continue;
      }
      if (!text.empty()) tmux({"send-keys", "-t", "consult", "-l", text});
      text.clear();
      tmux({"send-keys", "-t", "consult", "Enter"});
    }
    if (!text.empty()) tmux({"send-keys", "-t", "consult", "-l", text});
  }

 private:
  std::string socket_;
};

// A model picture as capture-pane gives it.
std::string as_captured(const std::string& picture) {
  std::string out;
  for (const std::string& row : program_model::picture_rows(picture)) out += rstrip(row) + "\n";
  return out + picture.substr(picture.rfind("cursor "));
}

testing::AssertionResult pane_shows(const TmuxServer& server, const std::string& expected, const std::string& wait) {
  std::string shown;
  for (auto end = Clock::now() + DEADLINE; Clock::now() < end; std::this_thread::sleep_for(POLL)) {
    shown = server.capture();
    if (shown == expected) return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "at " << wait << " the pane shows\n" << shown << "instead of\n" << expected;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A directory for the socket and the files the pane's shell writes; gone
// when the test ends.
struct ScratchDir {
  explicit ScratchDir(const std::string& name) : path(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

struct Consultation {
  const char* name;
  program_model::Program program;
  const char* path;
  std::vector<std::string> steps;  // the keys typed at each wait, up to the closing question
  const char* notice_title;        // the farewell may be the notice, which waits for a key
};

void PrintTo(const Consultation& c, std::ostream* out) { *out << c.name; }

class InTmux : public testing::TestWithParam<Consultation> {};

TEST_P(InTmux, EveryScreenEqualsTheInMemoryRunAndTheEndIsClean) {
  const Consultation& c = GetParam();
  program_model::ModelRun model = program_model::run_model(c.program, [&](console::MemoryTerminal& term) {
    for (std::size_t i = 0; i < c.steps.size(); ++i) term.snap("wait " + std::to_string(i + 1)).type(c.steps[i]);
  });
  ASSERT_EQ(model.status, 0) << "the key script ends the program";
  ASSERT_EQ(model.waits.size(), c.steps.size());

  ScratchDir scratch("ombru-tmux-" + std::to_string(getpid()) + "-" + c.name);
  const std::filesystem::path& dir = scratch.path;
  TmuxServer server(dir / "socket");
  const std::string script =
      "stty -g > \"$1/before\"; \"$2\"; echo $? > \"$1/status\"; stty -g > \"$1/modes\"; mv \"$1/modes\" \"$1/after\"";
  ASSERT_TRUE(server.start({"/bin/sh", "-c", script, "sh", dir.string(), c.path}));

  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    ASSERT_TRUE(pane_shows(server, as_captured(model.waits[i].picture), model.waits[i].name));
    server.type(c.steps[i]);
  }

  // The farewell is picked at random; the notice waits for one more key.
  std::filesystem::path done_file = dir / "after";  // written last, in one move
  bool notice_answered = false;
  for (auto end = Clock::now() + DEADLINE; Clock::now() < end && !std::filesystem::exists(done_file);
       std::this_thread::sleep_for(POLL)) {
    if (!notice_answered && server.capture().find(c.notice_title) != std::string::npos) {
      server.type(key_script::text(" "));
      notice_answered = true;
    }
  }
  ASSERT_TRUE(std::filesystem::exists(done_file)) << "still running after the closing answer\n" << server.capture();
  EXPECT_EQ(read_file(dir / "status"), "0\n");
  EXPECT_EQ(read_file(dir / "after"), read_file(dir / "before")) << "stty -g after the program and before it";
}

const Consultation CONSULTATIONS[] = {
    {"ombru_direct_entry", program_model::Program::Ombru, OMBRU_PATH,
     program_model::whole_consultation(program_model::Program::Ombru), "NOTICE TO USERS OF OMBRU"},
    {"sorvel_real_coins", program_model::Program::Sorvel, SORVEL_PATH,
     program_model::whole_consultation(program_model::Program::Sorvel), "NOTICE TO USERS OF OMBRU"},
};

std::string consultation_name(const testing::TestParamInfo<Consultation>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Programs, InTmux, testing::ValuesIn(CONSULTATIONS), consultation_name);

}  // namespace
