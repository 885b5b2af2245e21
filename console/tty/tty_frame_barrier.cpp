/*
 * Tracks unanswered questions from sent bytes, answers and the time passed in. The first question
 * is held as a peer state, later ones as a count. holding() and awaiting() expire overdue waits
 * before they report; deadline() changes nothing.
 */
#include "console/tty/tty_frame_barrier.h"

namespace console::tty {

void FrameBarrier::asked_first(std::int64_t now_ms) {
  peer_ = Peer::Unknown;
  asked_ms_ = now_ms;
}

bool FrameBarrier::ask_after(std::size_t frame_bytes, std::int64_t now_ms) {
  since_asked_ += frame_bytes;
  // Bytes add up even while no question may go out: frames of 200 and 56 bytes reach 256 together.
  if (peer_ != Peer::Answers || since_asked_ < ASK_AFTER_BYTES) return false;
  since_asked_ = 0;
  ++unanswered_;
  asked_ms_ = now_ms;
  return true;
}

// Answers come in the order of the questions: the first question's first.
void FrameBarrier::answered() {
  if (peer_ == Peer::Unknown) {
    peer_ = Peer::Answers;
  } else if (unanswered_ > 0) {
    --unanswered_;
  }
}

void FrameBarrier::look_at_time(std::int64_t now_ms) {
  if (peer_ == Peer::Unknown && now_ms - asked_ms_ >= SILENT_AFTER_MS) {
    peer_ = Peer::Silent;
    unanswered_ = 0;
  }
  // Timed from the latest question, and drops all outstanding ones at once.
  if (unanswered_ > 0 && now_ms - asked_ms_ >= LAPSE_MS) unanswered_ = 0;
}

bool FrameBarrier::holding(std::int64_t now_ms) {
  look_at_time(now_ms);
  return unanswered_ > 0;
}

bool FrameBarrier::awaiting(std::int64_t now_ms) {
  look_at_time(now_ms);
  return unanswered_ > 0 || peer_ == Peer::Unknown;
}

std::optional<std::int64_t> FrameBarrier::deadline() const {
  if (peer_ == Peer::Unknown) return asked_ms_ + SILENT_AFTER_MS;
  if (unanswered_ > 0) return asked_ms_ + LAPSE_MS;
  return std::nullopt;
}

}  // namespace console::tty
