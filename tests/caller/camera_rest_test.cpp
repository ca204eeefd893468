// The camera rests while the call waits: off on the countdown and the standby, on again in
// time for the ring.
#include <gtest/gtest.h>

#include <string>

#include "caller/camera_rest.h"
#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;

constexpr const char* kStop = "call camera.stop \"Front Camera\"";
constexpr const char* kPlay = "call camera.play \"Front Camera\"";

TEST(CameraRest, TheCameraIsOffWhileTheCallWaitsAndOnBeforeItRings) {
  const int wakeFrames = static_cast<int>(CameraRest::kWakeSeconds * 60);
  const struct {
    const char* what;
    const char* press;  // pressed a second into the wait, or nothing
    int plays;          // camera.play lines a second after it (the scene's own first)
    int playsAtRing;    // ... and by the frame the call rings
  } cases[] = {
      {"waits", nullptr, 1, 2},
      {"on the standby", "Canvas/Waiting/GoStandby", 1, 2},
      {"rung now", "Canvas/Waiting/RingNow", 2, 2},
      {"called off", "Canvas/Waiting/Cancel", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CallerProfile profile;
    profile.delay = 2;  // 10 s
    CallerHarness h("call", &profile);
    EXPECT_EQ(h.Lines(kStop), 1u) << "off from the countdown's first frame";
    h.app.Frames(60);
    if (c.press != nullptr) h.app.engine().Press(h.app.Object(c.press));
    h.app.Frames(2);
    EXPECT_EQ(h.Lines(kPlay), static_cast<std::size_t>(c.plays));
    // The call rings at frame 601: the camera is on before it, and not sooner.
    h.app.Frames(600 - 63 - wakeFrames - 1);
    EXPECT_EQ(h.Lines(kPlay), static_cast<std::size_t>(c.plays)) << "a frame before its time";
    h.app.Frames(2);
    EXPECT_EQ(h.Lines(kPlay), static_cast<std::size_t>(c.playsAtRing));
    h.app.Frames(wakeFrames);
    EXPECT_EQ(h.Lines(kStop), 1u);
    EXPECT_EQ(h.Lines(kPlay), static_cast<std::size_t>(c.playsAtRing));
  }
}

// A call that rings at once, and a restarted call begun answered, never turn the camera off.
TEST(CameraRest, ACallThatDoesNotWaitKeepsTheCamera) {
  CallerProfile profile;
  profile.delay = 0;
  CallerHarness h("call", &profile);
  ASSERT_TRUE(h.app.Object("Canvas/Incoming").activeSelf());
  h.app.Frames(60);
  testing::AnswerCall(h.app);
  h.app.Frames(60);
  EXPECT_EQ(h.Lines(kStop), 0u);
  EXPECT_EQ(h.Lines(kPlay), 1u);
}

}  // namespace
}  // namespace cs
