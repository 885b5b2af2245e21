// When frames wait for the terminal's answer: a terminal that answered the
// first question holds a frame in flight until its answer comes (or the
// lapse passes); one that never answered is asked no more; small frames
// ask only once enough bytes have gone since the last question.
#include "console/tty/tty_frame_barrier.h"

#include <gtest/gtest.h>

namespace console::tty {
namespace {

TEST(FrameBarrier, AFrameIsInFlightUntilItsAnswerComes) {
  FrameBarrier barrier;
  barrier.asked_first(0);
  EXPECT_FALSE(barrier.holding(1)) << "the first question holds no frame";
  EXPECT_TRUE(barrier.awaiting(1));
  EXPECT_FALSE(barrier.ask_after(1000, 2)) << "not asked before the terminal answered once";
  barrier.answered();
  EXPECT_FALSE(barrier.awaiting(3));
  EXPECT_TRUE(barrier.ask_after(1000, 10));
  EXPECT_TRUE(barrier.holding(11));
  EXPECT_EQ(barrier.deadline(), 10 + LAPSE_MS);
  barrier.answered();
  EXPECT_FALSE(barrier.holding(12));
  EXPECT_FALSE(barrier.deadline().has_value());
}

TEST(FrameBarrier, SmallFramesAskOnceEnoughBytesHaveGone) {
  FrameBarrier barrier;
  barrier.asked_first(0);
  barrier.answered();
  std::size_t sent = 0;
  int asked = 0;
  for (int frame = 0; frame < 100; ++frame) {
    sent += 3;
    if (barrier.ask_after(3, frame)) {
      ++asked;
      EXPECT_GE(sent, ASK_AFTER_BYTES);
      sent = 0;
      barrier.answered();
    }
  }
  EXPECT_EQ(asked, static_cast<int>(300 / ASK_AFTER_BYTES));
}

TEST(FrameBarrier, ATerminalThatNeverAnswersIsAskedNoMore) {
  FrameBarrier barrier;
  barrier.asked_first(100);
  EXPECT_EQ(barrier.deadline(), 100 + SILENT_AFTER_MS);
  EXPECT_TRUE(barrier.awaiting(100 + SILENT_AFTER_MS - 1));
  EXPECT_FALSE(barrier.awaiting(100 + SILENT_AFTER_MS));
  barrier.answered();  // too late: it stays unasked
  EXPECT_FALSE(barrier.ask_after(10000, 1000));
  EXPECT_FALSE(barrier.holding(1000));
}

TEST(FrameBarrier, AnAnswerThatNeverComesHoldsNoLongerThanTheLapse) {
  FrameBarrier barrier;
  barrier.asked_first(0);
  barrier.answered();
  ASSERT_TRUE(barrier.ask_after(1000, 50));
  EXPECT_TRUE(barrier.holding(50 + LAPSE_MS - 1));
  EXPECT_FALSE(barrier.holding(50 + LAPSE_MS));
  EXPECT_TRUE(barrier.ask_after(1000, 6000)) << "the terminal is still asked";
}

}  // namespace
}  // namespace console::tty
