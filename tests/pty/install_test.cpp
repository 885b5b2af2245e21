// `cmake --install` into a fresh prefix puts both programs and their manual
// pages in place, and the installed programs run on a terminal.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/pty/pty_driver.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `cmake --install` of this build into a new prefix, removed afterwards.
class Installed : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ombru-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    prefix_ = pattern;
    std::string log = (prefix_ / "install.log").string();
    pid_t pid = fork();
    if (pid == 0) {
      FILE* out = std::freopen(log.c_str(), "w", stdout);
      if (out == nullptr || dup2(STDOUT_FILENO, STDERR_FILENO) < 0) _exit(126);
      execl(CMAKE_COMMAND, CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix_.c_str(), nullptr);
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << contents(log);
  }
  void TearDown() override {
    if (!prefix_.empty()) fs::remove_all(prefix_);
  }
  fs::path prefix_;
};

struct InstalledProgram {
  const char* name;
  const char* version_row;
};

const InstalledProgram PROGRAMS[] = {{"ombru", "Version  3.8"}, {"sorvel", "Version  2.2"}};

TEST_F(Installed, ProgramsAndManualPagesAreInPlace) {
  for (const InstalledProgram& p : PROGRAMS) {
    fs::path program = prefix_ / "bin" / p.name;
    EXPECT_TRUE(fs::is_regular_file(program)) << program;
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << program << " is not executable";
    fs::path page = prefix_ / "share/man/man6" / (std::string(p.name) + ".6");
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    EXPECT_EQ(contents(page), contents(fs::path(SOURCE_DIR) / "man" / (std::string(p.name) + ".6"))) << page;
  }
}

// Each installed program shows its title screen and breaks with Ctrl+C at
// the prompt there: "*Break*", status 130, the terminal's modes back.
TEST_F(Installed, ProgramsRunToTheirTitleScreen) {
  for (const InstalledProgram& p : PROGRAMS) {
    SCOPED_TRACE(p.name);
    pty_driver::PtySession app((prefix_ / "bin" / p.name).string());
    ASSERT_TRUE(app.wait_for_text(p.version_row)) << app.picture();
    ASSERT_TRUE(app.wait_for_text("Press ENTER to continue")) << app.picture();
    app.send(pty_driver::keys::CTRL_C);
    EXPECT_EQ(app.wait_exit(), pty_driver::ExitStatus::exited(130));
    EXPECT_TRUE(app.screen().contains("*Break*")) << app.picture();
    EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
  }
}

}  // namespace
