// The web backend's frames: the time each animation frame passes, how long until the engine's
// next timed work, the browser tests' steps of the clock, and the page's input delivered
// between frames.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/component.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

struct ClockCase {
  const char* what;
  std::vector<double> timestamps;  // milliseconds, one animation frame each
  double lastFrame;                // the engine time the last of them passes
  friend void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.what; }
};

class FrameClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockTest, AnimationFramePassesTheTimeSinceTheLastOneWithinBounds) {
  WebEngine web;
  for (double timestamp : GetParam().timestamps) web.backend().Tick(timestamp);
  EXPECT_NEAR(web.engine().deltaTime(), GetParam().lastFrame, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameClockTest,
    ::testing::Values(ClockCase{"the first frame", {5000}, 1.0 / 60.0},
                      ClockCase{"a frame after another", {5000, 5016.5}, 0.0165},
                      ClockCase{"a frame after a hidden tab", {5000, 65000}, 0.1},
                      ClockCase{"a timestamp before the last", {5000, 4900}, 0},
                      ClockCase{"a frame after a backwards one", {5000, 4900, 4920}, 0.02}),
    [](const auto& info) { return TestName(info.param.what); });

// A minute hidden: the next animation frames give the engine that minute on the wall clock,
// in frames of a tenth of a second at most, forty to an animation frame.
TEST(WebBackendTest, TheTimeAHiddenPageMissedIsGivenOverTheNextAnimationFrames) {
  WebEngine web;
  web.backend().Tick(5000);
  const double start = web.engine().time();
  web.backend().Tick(65000);
  EXPECT_NEAR(web.engine().time() - start, 4.0, 1e-4);
  double timestamp = 65000;
  for (int i = 0; i < 20; ++i) web.backend().Tick(timestamp += 16);
  EXPECT_NEAR(web.engine().time() - start, 60.0 + 20 * 0.016, 1e-4);
  EXPECT_NEAR(web.engine().deltaTime(), 0.016, 1e-4) << "the owed time is paid";
}

// Rings itself ten seconds after it starts.
class Alarm : public Component {
 public:
  static void Register(TypeBuilder<Alarm>& type) { type.Method("Ring", &Alarm::Ring); }
  void Start() override { Invoke("Ring", 10.0f); }
  void Ring() {}
};

// What the page's loop sleeps until while the screen stands still: the wall-clock seconds to
// the next delayed call, counting the time the engine is still owed; none pending, or a test
// holding the clock, is no time at all.
TEST(WebBackendTest, AFrameSaysHowLongUntilTheEnginesNextTimedWork) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  WebEngine web;
  web.registry().Add<Alarm>("Alarm");
  web.LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Alarm"}]}]})");
  EXPECT_NEAR(web.backend().Tick(1000), 10.0, 1e-4);
  EXPECT_NEAR(web.backend().Tick(1500), 9.5, 1e-4);
  EXPECT_NEAR(web.backend().Tick(7500), 3.5, 1e-4) << "six seconds late, two of them owed";
  EXPECT_EQ(web.backend().Tick(11100), 0.0) << "due, and the engine not there yet";
  EXPECT_EQ(web.backend().Tick(11116), kNever) << "rung";

  WebEngine held;
  held.registry().Add<Alarm>("Alarm");
  held.LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Alarm"}]}]})");
  held.backend().StepFrames(1, 0.5);
  EXPECT_EQ(held.backend().Tick(1000), kNever);
}

TEST(WebBackendTest, SteppedFramesPassTheirTimeAndAnimationFramesNoneFromThenOn) {
  WebEngine web;
  web.backend().Tick(1000);
  const double before = web.engine().time();
  web.backend().StepFrames(3, 0.5);
  EXPECT_NEAR(web.engine().time() - before, 1.5, 1e-6);
  EXPECT_EQ(Page().Calls("frame_done").size(), 4u);

  web.backend().Tick(1050);
  web.backend().Tick(9000);
  EXPECT_NEAR(web.engine().time() - before, 1.5, 1e-6);
  EXPECT_EQ(web.engine().frameCount(), 6u) << "animation frames still run (input, drawing)";
}

TEST(WebBackendTest, InputIsDeliveredInOrderBeforeTheNextFrameAndInputItQueuesWaitsAFrame) {
  WebEngine web;
  std::vector<std::string> delivered;
  auto note = [&](const std::string& what) {
    delivered.push_back(what + " before frame " + std::to_string(web.engine().frameCount()));
  };
  web.backend().QueueInput([&] { note("first"); });
  web.backend().QueueInput([&] {
    note("second");
    web.backend().QueueInput([&] { note("queued while delivering"); });
  });
  web.backend().Step(0.02);
  web.backend().Step(0.02);
  EXPECT_EQ(delivered, (std::vector<std::string>{"first before frame 0", "second before frame 0",
                                                 "queued while delivering before frame 1"}));
}

}  // namespace
}  // namespace cs::testing
