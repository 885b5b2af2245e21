// How far the terminal has got. The kernel and a pseudo-terminal take many
// kilobytes before a write waits, so the writer alone cannot see a slow
// link's backlog. Behind a frame the program asks the terminal for its
// device attributes (DA), which every terminal answers once it has
// processed everything before the question: until the answer comes, the
// frame is in flight and no new frame starts; then the newest screen goes
// out as one frame from what the terminal shows.
//
// The first question goes out at the start, ahead of the first frame (the
// UTF-8 probe's), so its answer is not held up by a slow link. A terminal
// that leaves it unanswered for SILENT_AFTER_MS is asked no more, and
// frames go out as soon as the writer has taken the one before. Frames
// ask only once ASK_AFTER_BYTES have gone since the last question, so
// the key echo of a fast terminal pays next to nothing. A terminal that
// answered once but leaves a later question unanswered for LAPSE_MS is
// not waited for any longer that time.
// Plain logic over the time passed in; sending is the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace console::tty {

inline constexpr std::int64_t SILENT_AFTER_MS = 500;
inline constexpr std::int64_t LAPSE_MS = 5000;
inline constexpr std::size_t ASK_AFTER_BYTES = 256;

class FrameBarrier {
 public:
  // The first question was sent.
  void asked_first(std::int64_t now_ms);
  // Whether to ask behind a frame of this many bytes just sent; when true,
  // the caller sends the question and the frame is in flight.
  bool ask_after(std::size_t frame_bytes, std::int64_t now_ms);
  // A device attributes answer came.
  void answered();

  // Whether a frame is in flight: no new frame may start.
  bool holding(std::int64_t now_ms);
  // Whether questions sent are not answered yet, the first one's included.
  bool awaiting(std::int64_t now_ms);
  // When holding() or the wait for the first answer ends by itself.
  std::optional<std::int64_t> deadline() const;

 private:
  enum class Peer {
    NotAsked,  // nothing asked yet
    Unknown,   // the first question waits for its answer
    Answers,   // it answered: frames ask
    Silent,    // it never answered: asked no more
  };

  void look_at_time(std::int64_t now_ms);

  Peer peer_ = Peer::NotAsked;
  int unanswered_ = 0;  // questions behind frames
  std::size_t since_asked_ = 0;
  std::int64_t asked_ms_ = 0;
};

}  // namespace console::tty
