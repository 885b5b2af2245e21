// The real terminal behind the console: draws the screen model through the
// renderer, reads key presses through the key decoder, and deals with the
// signals the session noted (resize, suspend, resume, requests to end).
// Every wait is the session's one wait, so keys are read while a slow
// terminal still takes a frame. A frame presented meanwhile waits until
// the terminal has taken the pending one and answered the question behind
// it (FrameBarrier); then the newest screen goes out as one frame from
// what the terminal shows (the screens between are skipped). Input is
// read in large pieces, and Ctrl+C acts wherever it stands in them: read
// while output is pending or a frame is in flight, it drops that output
// and ends the program at once.
//
// At the start it asks whether the terminal shows UTF-8 (seq::UTF8_PROBE);
// one that shows bytes gets a plain ASCII message and the program ends
// with status NOT_UTF8_STATUS.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "console/tty/tty_frame_barrier.h"
#include "console/tty/tty_renderer.h"
#include "console/tty/tty_session.h"
#include "console/tty/tty_window_notice.h"

namespace console::tty {

// The exit status when the terminal hangs up or input ends.
inline constexpr int HANGUP_STATUS = 129;
// The exit status when the terminal does not show UTF-8.
inline constexpr int NOT_UTF8_STATUS = 1;

// How long the way out (at the end, before a stop) waits for the answer to
// a question behind a frame still on its way: once the modes are back, an
// answer would be typed into the shell. A question cannot be taken back
// once the kernel has passed it on, and on a slow link its answer comes
// just after the terminal has shown the frame before it, so this wait is
// seen only on a link that stalls. The first question's answer, due
// within a round trip, gets ENDING_WAIT_MS.
inline constexpr std::int64_t ANSWER_WAIT_MS = 1000;

// What a terminal that shows bytes, not UTF-8, is told, in ASCII, a row a
// text, each within 80 columns.
std::vector<std::string> not_utf8_message(std::string_view program);

class TtyTerminal : public Terminal {
 public:
  // `program`: the program's name, for the message of a terminal that does
  // not show UTF-8.
  explicit TtyTerminal(TtySession& session, std::string_view program = "the program");

  void present(const Screen& screen) override;
  Key read_key() override;
  bool key_waiting() override;
  void bell() override;
  double time_of_day() override;

  // Shows the final screen, leaves the cursor at column 1 of an empty row
  // below everything on it and gives the terminal back. A normal ending
  // waits for a slow terminal as long as it takes (Ctrl+C or a signal
  // still ends it at once); an ending by Ctrl+C or a signal waits only
  // briefly. After a hang-up nothing new is drawn, only the fresh row.
  void finish(const Screen& screen);

 private:
  // How the run stands; every state but Running ends it.
  enum class Run {
    Running,
    Interrupted,  // Ctrl+C was read
    Signalled,    // SIGTERM or SIGINT from outside: ends, the frames stop
    HungUp,       // SIGHUP: no new frames, only the fresh row
    Gone,         // the terminal went away: nothing more is written
    NotUtf8,      // the terminal shows bytes: the message, then the end
  };

  void handle_events();
  void handle(SignalEvents events);
  void end_with(Run run, int status);
  bool closing() const;  // the run ends without the program's say
  bool drawing() const;
  void repaint();
  void suspend();
  void catch_up();
  void send_frame(std::string_view bytes);
  void let_answers_in();
  std::optional<DecodedKey> next_decoded(std::int64_t now);
  std::optional<Key> next_ready();
  std::optional<std::int64_t> next_deadline();
  void wait_for_input(int timeout_ms);
  void read_input();
  bool typed_ahead() const;
  void decode_through(std::size_t end);
  void decode_next();
  void decode_all();
  void take_answers();
  void wait_bell_gap(std::int64_t until_ms);

  TtySession& session_;
  TtyWriter& out_;
  std::string program_;
  KeyDecoder decoder_;
  TtyRenderer renderer_;
  FrameBarrier barrier_;
  WindowNotice notice_;
  Screen last_;         // what the program last presented
  Screen drawn_;        // the last screen handed to the renderer
  bool newer_ = false;  // last_ waits for the frame in flight
  Run run_ = Run::Running;
  int status_ = 0;           // the exit status, once run_ ends the run
  std::optional<Key> held_;  // taken by key_waiting, not yet read
  std::int64_t last_bell_ms_ = -1000000;
  bool key_since_bell_ = true;     // a key was read since the last bell
  std::int64_t last_read_ms_ = 0;  // when input was last looked at
  // Input read and not decoded yet (from input_from_ to input_to_): up to a
  // full kernel input queue at once, so a Ctrl+C is seen wherever it stands
  // in what was typed ahead, while only the keys next in turn are decoded.
  std::array<char, 4096> input_{};
  std::size_t input_from_ = 0;
  std::size_t input_to_ = 0;
};

}  // namespace console::tty
