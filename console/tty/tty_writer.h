// Output to the real terminal: the bytes it has not taken yet, written as
// it takes them and never waited for by a blocking write. The writer sets
// its descriptor non-blocking itself. On the program's own description of
// the terminal that is all; on a description shared with the shell and
// every other process on the terminal (when the terminal could not be
// opened by name), it puts the file status flags back as it found them
// before a stop and at every ending, and takes them again after every
// continue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console::tty {

enum class WriterState {
  Open,    // frames go out as the terminal takes them
  Ending,  // the program ends: no new frames, the last bytes get a short while
  Cut,     // pending output was dropped halfway: the way out must end a cut-off sequence
  Gone,    // the terminal went away (hang-up, EIO, EPIPE): nothing is written
};

class TtyWriter {
 public:
  // Notes the flags and sets O_NONBLOCK; `shared`: the description is
  // shared with other processes, which must get the flags back.
  explicit TtyWriter(int fd, bool shared = true);
  ~TtyWriter();  // the flags back
  TtyWriter(const TtyWriter&) = delete;
  TtyWriter& operator=(const TtyWriter&) = delete;

  int fd() const { return fd_; }
  WriterState state() const { return state_; }
  bool pending() const { return sent_ < pending_.size(); }

  // Adds bytes behind the pending ones and writes what the terminal takes
  // at once; nothing once the terminal is gone.
  void send(std::string_view bytes);
  // Writes what the terminal takes now; called when it is writable.
  void write_some();
  void begin_ending();
  // Drops the pending bytes and those the kernel still holds for the
  // terminal (tcflush TCOFLUSH).
  void cut();
  // After a cut, takes frames again, behind a CAN that ends the sequence
  // the cut may have stopped in.
  void reopen();
  void mark_gone();

  // The flags as they were found (before a stop, at the end), and
  // non-blocking again (after a continue, whoever changed them meanwhile).
  // Only on a shared description; the program's own keeps O_NONBLOCK.
  void put_back_flags();
  void take_flags();

 private:
  int fd_;
  bool shared_;
  int flags_found_ = -1;
  bool flags_taken_ = false;
  WriterState state_ = WriterState::Open;
  std::string pending_;
  std::size_t sent_ = 0;
};

// From a fatal-signal handler: writes what fits of the bytes now, without
// waiting, on a descriptor made non-blocking for the write, then puts the
// flags of the open writer's terminal back as found. Async-signal-safe.
void emergency_write(int fd, const char* bytes, std::size_t size);

}  // namespace console::tty
