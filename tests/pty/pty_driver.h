// End-to-end test driver: runs a program on a pseudo-terminal, feeds what
// it writes to a terminal emulator (libvterm) and lets a test type keys,
// wait for the screen, read it back, resize the window, send signals and
// check the terminal modes and the exit status.
//
//   pty_driver::PtySession app(OMBRU_PATH);            // 80 x 25
//   ASSERT_TRUE(app.wait_for_text("Press ENTER"));
//   app.send(pty_driver::keys::ENTER);
//   ASSERT_TRUE(app.wait_quiet());
//   EXPECT_EQ(app.row_text(3).substr(0, 5), "Hello");
//   app.send(pty_driver::keys::CTRL_C);
//   EXPECT_EQ(app.wait_exit(), pty_driver::ExitStatus::exited(130));
//   EXPECT_EQ(pty_driver::mode_difference(app.initial_modes(), app.modes()), "");
//
// Every wait polls the program's output until its condition holds or the
// time limit passes, and returns false (or an empty optional) on timeout.
// Rows and columns are 1-based, as on the console.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pty_driver {

using Duration = std::chrono::milliseconds;
inline constexpr Duration DEFAULT_TIMEOUT{5000};
inline constexpr Duration DEFAULT_QUIET{150};

struct Size {
  int rows = 25;
  int columns = 80;
};

// How the program ended: exited with a code, or killed by a signal.
struct ExitStatus {
  int code = -1;   // -1 when a signal ended it
  int signal = 0;  // 0 when it exited
  static ExitStatus exited(int code) { return {code, 0}; }
  static ExitStatus killed(int signal) { return {-1, signal}; }
  bool operator==(const ExitStatus&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// Options().with_size(40, 100).with_args({"keys"})
struct Options {
  Size size;
  std::vector<std::string> args;      // arguments after the program name
  std::vector<std::string> env;       // "NAME=value", added to the environment
  bool stdin_not_a_terminal = false;  // standard input from /dev/null
  // Runs the program as a shell runs a foreground job: in a process group
  // of its own under a waiting session leader, so SIGTSTP really stops it
  // (without it the group is orphaned and the kernel drops SIGTSTP).
  bool job_control = false;
  // Whether the terminal answers the program's questions (device
  // attributes, cursor position), as every terminal tested does; off, it
  // is one that answers nothing.
  bool answers = true;
  // Whether the terminal shows UTF-8; off, it shows each byte as a
  // character of its own (a Latin-1 terminal).
  bool utf8 = true;

  Options& with_size(int rows, int columns) {
    size = {rows, columns};
    return *this;
  }
  Options& with_args(std::vector<std::string> arguments) {
    args = std::move(arguments);
    return *this;
  }
  Options& with_env(std::string setting) {
    env.push_back(std::move(setting));
    return *this;
  }
  Options& with_stdin_not_a_terminal() {
    stdin_not_a_terminal = true;
    return *this;
  }
  Options& with_job_control() {
    job_control = true;
    return *this;
  }
  Options& answering_nothing() {
    answers = false;
    return *this;
  }
  Options& showing_bytes() {
    utf8 = false;
    return *this;
  }
};

// The bytes a terminal sends for some keys (xterm encodings).
namespace keys {
inline constexpr std::string_view ENTER = "\r";
inline constexpr std::string_view BACKSPACE = "\x7f";
inline constexpr std::string_view CTRL_C = "\x03";
inline constexpr std::string_view CTRL_Z = "\x1a";
inline constexpr std::string_view ESC = "\x1b";
inline constexpr std::string_view UP = "\x1b[A";
inline constexpr std::string_view DOWN = "\x1b[B";
inline constexpr std::string_view RIGHT = "\x1b[C";
inline constexpr std::string_view LEFT = "\x1b[D";
inline constexpr std::string_view HOME = "\x1b[H";
inline constexpr std::string_view END = "\x1b[F";
inline constexpr std::string_view INSERT = "\x1b[2~";
inline constexpr std::string_view DELETE = "\x1b[3~";
inline constexpr std::string_view PAGE_UP = "\x1b[5~";
inline constexpr std::string_view PAGE_DOWN = "\x1b[6~";
inline constexpr std::string_view F1 = "\x1bOP";
inline constexpr std::string_view F5 = "\x1b[15~";
inline constexpr std::string_view F12 = "\x1b[24~";
}  // namespace keys

// A terminal emulator on its own: bytes in, screen out. PtySession feeds
// one with the program's output; tests of drawing code can use it directly.
class Emulator {
 public:
  explicit Emulator(Size size = {}, bool utf8 = true);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(std::string_view bytes);
  void resize(Size size);
  // Where the emulator's answers to queries go (the program's input).
  void on_reply(std::function<void(std::string_view)> reply) { reply_ = std::move(reply); }
  // Wipes the screen (not the program's idea of it), to see a repaint.
  void clear();

  // The 80 x 25 grid at the top-left in the console's picture form: 25 rows
  // of 80 cells between bars, U+2580 as itself, then "cursor r,c".
  std::string picture() const;
  // One row, the whole terminal width, UTF-8, trailing blanks kept.
  std::string row_text(int row) const;
  // The glyph of one cell as UTF-8 (" " for an empty cell).
  std::string cell(int row, int column) const;
  bool contains(std::string_view text) const;  // on any one row
  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_visible_; }
  // Whether the emulator wraps at the right margin (DECAWM), as it answers
  // a mode request (DECRQM); the answer is not passed on to the program.
  bool autowrap();
  int bells() const { return bells_; }
  // Rows pushed off the top of the screen since the start by scrolling the
  // whole terminal, and by scrolling a region that ends above its last row.
  int scrolled_rows() const { return scrolled_rows_; }
  int region_scrolled_rows() const { return region_scrolled_rows_; }
  Size size() const { return size_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  Size size_;
  std::function<void(std::string_view)> reply_;
  bool utf8_;
  std::string unfinished_;  // the start of a UTF-8 character the last bytes broke off
  int bells_ = 0;
  int scrolled_rows_ = 0;
  int region_scrolled_rows_ = 0;
  bool cursor_visible_ = true;
  friend struct EmulatorCallbacks;
};

class PtySession {
 public:
  // Starts the program on a new pseudo-terminal of the given size. The
  // program's standard input, output and error are the terminal (input
  // from /dev/null with stdin_not_a_terminal); TERM is xterm-256color
  // unless options.env sets it.
  explicit PtySession(const std::string& program, const Options& options = {});
  ~PtySession();  // kills the program if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // --- input ---
  void send(std::string_view bytes);  // as if typed
  void send_signal(int signo);        // to the program
  // Changes the window size (the kernel sends SIGWINCH); the emulator's
  // screen takes the new size too.
  void resize(Size size);
  // Closes the terminal's master side, as when the terminal window is
  // closed: the program sees a hangup. The screen can still be read.
  void close_terminal();

  // --- the link: how fast the terminal reads what the program writes ---
  // Every wait reads the program's output at most this many bytes a
  // second (a slow serial line or ssh link); 0 reads nothing at all (a
  // frozen window, a hung client) until the rate is raised or
  // read_everything() is called. The program's writes back up in the
  // kernel's buffer meanwhile.
  void read_at(int bytes_per_second);
  void read_everything() { read_at(-1); }
  // Bytes the program wrote that this terminal has not read yet.
  int unread_output() const;
  // Bytes typed at the terminal that nobody has read yet.
  int unread_input() const;

  // --- waiting ---
  // Until the text appears anywhere on the screen (UTF-8: "\u2580" for
  // the half block; rows are searched one by one).
  bool wait_for_text(std::string_view text, Duration timeout = DEFAULT_TIMEOUT);
  // Until the condition, checked after each piece of output, holds.
  bool wait_until(const std::function<bool()>& condition, Duration timeout = DEFAULT_TIMEOUT);
  // Until no output has come for `quiet`.
  bool wait_quiet(Duration quiet = DEFAULT_QUIET, Duration timeout = DEFAULT_TIMEOUT);
  // Until the program ends; all its output is read in first.
  std::optional<ExitStatus> wait_exit(Duration timeout = DEFAULT_TIMEOUT);
  bool running();
  // Whether the program is stopped (by SIGTSTP, SIGSTOP ...), and a wait for
  // it that reads in all it wrote before it stopped.
  bool stopped() const;
  bool wait_stopped(Duration timeout = DEFAULT_TIMEOUT);

  // --- the screen as the emulator shows it ---
  const Emulator& screen() const { return emulator_; }
  std::string picture() const { return emulator_.picture(); }
  std::string row_text(int row) const { return emulator_.row_text(row); }
  std::string cell(int row, int column) const { return emulator_.cell(row, column); }
  int cursor_row() const { return emulator_.cursor_row(); }
  int cursor_column() const { return emulator_.cursor_column(); }
  bool cursor_visible() const { return emulator_.cursor_visible(); }
  bool autowrap() { return emulator_.autowrap(); }
  int bells() const { return emulator_.bells(); }
  int scrolled_rows() const { return emulator_.scrolled_rows(); }
  void clear_emulator_screen() { emulator_.clear(); }
  // Every byte the program wrote, from the start.
  const std::string& output() const { return output_; }

  // --- the terminal ---
  termios modes() const;  // the terminal's modes now
  void set_modes(const termios& modes);
  // The file status flags (O_NONBLOCK ...) of the terminal file the program
  // shares with this session, and a change to them, as any other process
  // on the terminal (a shell, a background job) can make.
  int file_flags() const;
  void set_file_flags(int flags);
  const termios& initial_modes() const { return initial_modes_; }  // before the program started

  // --- another process on the terminal ---
  // Starts a process that writes `count` copies of `byte` to the terminal
  // file the program shares with this session, with plain writes, as a
  // background job would; its bytes come in with the program's output.
  void start_background_writer(std::size_t count, char byte);
  // Once the writer has ended: whether it wrote every byte (empty while it
  // runs). Output is read meanwhile, at the link's rate.
  std::optional<bool> wait_background_writer(Duration timeout = DEFAULT_TIMEOUT);
  Size size() const { return size_; }
  pid_t pid() const { return program_pid_; }  // the program itself, which signals go to

 private:
  void open_terminal();
  void spawn(const std::string& program, const Options& options);
  bool pump(Duration timeout);   // reads what is there (waiting up to timeout); true if any
  std::size_t read_allowance();  // bytes the link lets through now
  bool reap(int options);

  Emulator emulator_;
  int master_ = -1;
  int slave_ = -1;          // kept open to read the modes
  pid_t pid_ = -1;          // the child this session waits for
  pid_t program_pid_ = -1;  // the program (the same, except with job control)
  pid_t writer_pid_ = -1;   // the background writer, while it runs
  std::optional<ExitStatus> exit_;
  Size size_;
  termios initial_modes_{};
  std::string output_;
  int rate_ = -1;  // bytes a second; -1 no limit, 0 nothing read
  std::chrono::steady_clock::time_point rate_since_{};
  double allowance_ = 0;
};

// "" when the modes are the same, otherwise the fields that differ, for
// test messages.
std::string mode_difference(const termios& expected, const termios& actual);
// No echo, no line editing, no signal keys, no output processing.
bool is_raw(const termios& modes);

// A picture with the deferred-wrap marker dropped: a real terminal shows
// the cursor on column 80 either way, so compare pictures through this.
std::string without_wrap_marker(std::string picture);

// pipe() with both ends closed on exec; false when it fails.
bool cloexec_pipe(int fds[2]);

}  // namespace pty_driver
