// `cmake --install` into a fresh prefix puts both programs and their manual
// pages in the folders this build was configured with (CMAKE_INSTALL_BINDIR,
// CMAKE_INSTALL_MANDIR), and the installed programs run on a terminal.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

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
  const char* page_header;
};

const InstalledProgram PROGRAMS[] = {
    {"ombru", "Version  3.8", ".TH OMBRU 6 \"2026-12-21\" \"ombru 3.8\" \"Games Manual\"\n"},
    {"sorvel", "Version  2.2", ".TH SORVEL 6 \"2026-12-21\" \"sorvel 2.2\" \"Games Manual\"\n"},
};

// An absolute CMAKE_INSTALL_<DIR> stays as it is; a relative one is under the prefix.
fs::path installed(const fs::path& prefix, const char* dir) { return prefix / fs::path(dir); }

TEST_F(Installed, ProgramsAndManualPagesAreInPlace) {
  for (const InstalledProgram& p : PROGRAMS) {
    fs::path program = installed(prefix_, INSTALL_BINDIR) / p.name;
    EXPECT_TRUE(fs::is_regular_file(program)) << program;
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << program << " is not executable";
    fs::path page = installed(prefix_, INSTALL_MANDIR) / "man6" / (std::string(p.name) + ".6");
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    std::string text = contents(page);
    EXPECT_EQ(text, contents(fs::path(MAN_DIR) / (std::string(p.name) + ".6"))) << page;
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), p.page_header) << page;
  }
}

// Each installed program shows its title screen and breaks with Ctrl+C at
// the prompt there: "*Break*", status 130, the terminal's modes back.
void expect_runs_to_title_screen(const fs::path& program, const InstalledProgram& p) {
  SCOPED_TRACE(program.string());
  pty_driver::PtySession app(program.string());
  ASSERT_TRUE(app.wait_for_text(p.version_row)) << app.picture();
  ASSERT_TRUE(app.wait_for_text("Press ENTER to continue")) << app.picture();
  app.send(pty_driver::keys::CTRL_C);
  EXPECT_EQ(app.wait_exit(), pty_driver::ExitStatus::exited(130));
  EXPECT_TRUE(app.screen().contains("*Break*")) << app.picture();
  EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
}

TEST_F(Installed, ProgramsRunToTheirTitleScreen) {
  for (const InstalledProgram& p : PROGRAMS) {
    expect_runs_to_title_screen(installed(prefix_, INSTALL_BINDIR) / p.name, p);
  }
}

// The programs of the Debian package, unpacked with `dpkg-deb -x` into the
// folder OMBRU_PACKAGE_ROOT names (scripts/test does so).
TEST(Packaged, ProgramsRunToTheirTitleScreen) {
  const char* root = std::getenv("OMBRU_PACKAGE_ROOT");
  if (root == nullptr) GTEST_SKIP() << "OMBRU_PACKAGE_ROOT is not set";
  for (const InstalledProgram& p : PROGRAMS) {
    expect_runs_to_title_screen(fs::path(root) / "usr/games" / p.name, p);
  }
}

}  // namespace
