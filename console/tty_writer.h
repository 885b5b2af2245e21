// Output to the real terminal: the bytes it has not taken yet, written as
// it takes them and never waited for by a blocking write. The writer sets
// its descriptor non-blocking itself and puts the file status flags back
// as it found them before a stop and at every ending.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

enum class WriterState {
  Open,    // frames go out as the terminal takes them
  Ending,  // the program ends: no new frames, the last bytes get a short while
  Cut,     // pending output was dropped halfway: the way out must end a cut-off sequence
  Gone,    // the terminal went away (hang-up, EIO, EPIPE): nothing is written
};

class TtyWriter {
 public:
  explicit TtyWriter(int fd);  // notes the flags and sets O_NONBLOCK
  ~TtyWriter();                // the flags back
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
  // Waits until the pending bytes are written or the deadline (monotonic
  // ms) passes; true when all went out.
  bool drain_until(std::int64_t deadline_ms);

  void begin_ending();
  // Drops the pending bytes and those the kernel still holds for the
  // terminal (tcflush TCOFLUSH).
  void cut();
  void mark_gone();

  // The flags as they were found (before a stop, at the end), and
  // non-blocking again (after a continue).
  void put_back_flags();
  void take_flags();

 private:
  int fd_;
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

}  // namespace console
