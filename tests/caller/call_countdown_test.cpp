// The scheduled call: the waiting screen's countdown, the ring at the delay, a cancel.
#include <gtest/gtest.h>

#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;

TEST(CallCountdown, AScheduledCallRingsAtItsDelayToTheFrameAndCancelStopsIt) {
  CallerProfile profile;
  profile.delay = 2;  // 10 s
  for (const bool cancel : {false, true}) {
    CallerHarness h("call", &profile);
    EXPECT_FALSE(h.app.Object("Canvas/Incoming").activeSelf());
    EXPECT_TRUE(h.app.Object("Canvas/Waiting").activeSelf());
    EXPECT_EQ(h.app.Object("Canvas/Waiting/Countdown").Get<Text>()->text, "Calling in 0:10");
    EXPECT_EQ(h.Lines("call audio.play \"ringtone\""), 0u);
    h.app.Frames(60);
    EXPECT_EQ(h.app.Object("Canvas/Waiting/Countdown").Get<Text>()->text, "Calling in 0:09");
    if (cancel) {
      h.app.engine().Press(h.app.Object("Canvas/Waiting/Cancel"));
      h.app.Frames(60 * 12);
      EXPECT_EQ(h.Lines("call audio.play \"ringtone\""), 0u);
      EXPECT_EQ(h.app.engine().activeSceneName(), "menu");
      continue;
    }
    // Scheduled at frame 1 for 10 s later: due at frame 601, not at frame 600.
    h.app.Frames(539);
    EXPECT_FALSE(h.app.Object("Canvas/Incoming").activeSelf());
    h.app.Frames(1);
    EXPECT_TRUE(h.app.Object("Canvas/Incoming").activeSelf());
    EXPECT_FALSE(h.app.Object("Canvas/Waiting").activeSelf());
    EXPECT_EQ(h.Lines("call audio.play \"ringtone\""), 1u);
  }
}

}  // namespace
}  // namespace cs
