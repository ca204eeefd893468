// The scheduled call: the waiting screen's countdown, the ring at the delay, a cancel.
#include <gtest/gtest.h>

#include <string>

#include "caller/call_countdown.h"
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

// Called off, the scheduled call never rings: the ringing screen stays hidden, the countdown
// stops where it was, and nothing rings or vibrates after the delay.
TEST(CallCountdown, ACancelledCallNeverRings) {
  CallerProfile profile;
  profile.delay = 1;  // 5 s
  CallerHarness h("call", &profile);
  h.app.Frames(60);
  auto& countdown = h.app.ComponentAt<CallCountdown>("Caller", "CallCountdown");
  countdown.cancel();
  const std::string shown = h.app.Object("Canvas/Waiting/Countdown").Get<Text>()->text;
  h.app.Frames(60 * 10);
  EXPECT_FALSE(h.app.Object("Canvas/Incoming").activeSelf());
  EXPECT_EQ(h.app.Object("Canvas/Waiting/Countdown").Get<Text>()->text, shown);
  EXPECT_EQ(h.Lines("call audio.play \"ringtone\""), 0u);
  for (const std::string& line : h.app.Lines()) {
    EXPECT_EQ(line.rfind("call device.vibrate", 0), std::string::npos) << line;
  }
}

// The waiting screen counts down in minutes and seconds from the chosen delay.
TEST(CallCountdown, TheCountdownShowsMinutesAndSeconds) {
  const struct {
    int delay;  // index into the delays
    const char* first;
    const char* aSecondLater;
  } cases[] = {{1, "Calling in 0:05", "Calling in 0:04"},
               {4, "Calling in 1:00", "Calling in 0:59"},
               {5, "Calling in 5:00", "Calling in 4:59"}};
  for (const auto& c : cases) {
    CallerProfile profile;
    profile.delay = c.delay;
    CallerHarness h("call", &profile);
    const Text& countdown = *h.app.Object("Canvas/Waiting/Countdown").Get<Text>();
    EXPECT_EQ(countdown.text, c.first);
    h.app.Frames(60);
    EXPECT_EQ(countdown.text, c.aSecondLater);
  }
}

// The screen stays on from the call scene's start, through a delay and the call, until the
// call ends with a scene load.
TEST(CallCountdown, TheScreenStaysOnFromTheCallsStartToItsEnd) {
  CallerProfile profile;
  profile.delay = 1;  // 5 s
  CallerHarness h("call", &profile);
  const bool& on = h.app.backend().headlessDevice().screenKeptOn;
  EXPECT_TRUE(on) << "waiting";
  h.app.Frames(60 * 6);
  ASSERT_TRUE(h.app.Object("Canvas/Incoming").activeSelf());
  EXPECT_TRUE(on) << "ringing";
  h.app.engine().Press(h.app.Object("Canvas/Incoming/Answer"));
  h.app.Frames(2);
  EXPECT_TRUE(on) << "answered";
  h.app.engine().LoadScene("menu");
  h.app.Frames(2);
  EXPECT_FALSE(on) << "on the menu";
}

}  // namespace
}  // namespace cs
