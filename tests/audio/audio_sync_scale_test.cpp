#include <gtest/gtest.h>

#include "audio/audio_sync_scale.h"
#include "beat_scene.h"

namespace cs::testing {
namespace {

struct ScaleCase {
  const char* name;
  float initial, beat, rest;  // uniform scales
  float restSmoothTime;
  float timeStep;
  std::vector<float> levels;    // one per frame; bias is 25
  std::vector<float> expected;  // the scale after each frame
  float timeToBeat = 0.5f;
};

// Names the case in test listings (instead of a byte dump).
void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << c.name;
}

class ScalePulseTest : public ::testing::TestWithParam<ScaleCase> {};

std::string Uniform(float v) {
  const std::string s = std::to_string(v);
  return "[" + s + ", " + s + ", " + s + "]";
}

TEST_P(ScalePulseTest, FollowsTheBeats) {
  const ScaleCase& c = GetParam();
  AudioApp app;
  app.LoadScene(
      "beats",
      BeatScene("AudioSyncScale",
                R"({"bias": 25, "timeToBeat": )" + std::to_string(c.timeToBeat) +
                    R"(, "timeStep": )" + std::to_string(c.timeStep) + R"(, "restSmoothTime": )" +
                    std::to_string(c.restSmoothTime) + R"(, "beatScale": )" + Uniform(c.beat) +
                    R"(, "restScale": )" + Uniform(c.rest) + "}",
                R"("scale": )" + Uniform(c.initial)));
  ScriptLevels(app, c.levels);
  for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
    app.Frames(1, kFrame);
    const Vec3 scale = app.Object("Target").rect().localScale;
    EXPECT_EQ(scale, (Vec3{c.expected[frame], c.expected[frame], c.expected[frame]}))
        << "frame " << frame + 1 << ": " << scale.x;
  }
}

// timeToBeat 0.5 s is two frames: a beat's own frame keeps the scale, the next two reach the
// target, the one after ends the pulse, and easing starts in the frame after that.
INSTANTIATE_TEST_SUITE_P(
    Pulses, ScalePulseTest,
    ::testing::Values(
        ScaleCase{
            "PulseThenEaseBack", 1, 2, 1, 2, 0, {0, 50}, {1, 1, 1.5f, 2, 2, 1.5f, 1.25f, 1.125f}},
        // The pulse ends in its first step, so the beat's own frame already eases.
        ScaleCase{"BeatAtTheTargetEndsAtOnce", 2, 2, 1, 2, -1, {50}, {1.5f, 1.25f}},
        ScaleCase{"ZeroRestSmoothTimeStaysAtTheBeatScale",
                  1,
                  2,
                  1,
                  0,
                  0,
                  {0, 50},
                  {1, 1, 1.5f, 2, 2, 2, 2}},
        ScaleCase{
            "RestRateOfOneFrameSnapsToRest", 1, 2, 1, 4, 0, {0, 50}, {1, 1, 1.5f, 2, 2, 1, 1}},
        ScaleCase{
            "RestRateAboveOneFrameSnapsToRest", 1, 2, 1, 40, 0, {0, 50}, {1, 1, 1.5f, 2, 2, 1, 1}},
        ScaleCase{"BeatScaleEqualToRestScale", 3, 1, 1, 2, 0, {0, 50}, {2, 2, 1.5f, 1, 1, 1, 1}},
        // The second beat starts from the partly grown 1.5 and takes the full two frames.
        ScaleCase{"SecondBeatMidPulseStartsFromThePartlyGrownScale",
                  1,
                  2,
                  1,
                  2,
                  0,
                  {0, 50, 50, 0},
                  {1, 1, 1.5f, 1.5f, 1.75f, 2, 2, 1.5f}},
        // With no time to beat (or less) the pulse lands on its target in the beat's frame.
        ScaleCase{"ZeroTimeToBeatLandsAtOnce", 1, 2, 1, 2, 0, {0, 50}, {1, 2, 2, 1.5f, 1.25f}, 0},
        ScaleCase{
            "NegativeTimeToBeatLandsAtOnce", 1, 2, 1, 2, 0, {0, 50}, {1, 2, 2, 1.5f, 1.25f}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScalePulse, EveryBeatLogsOnceAndOnePulseRuns) {
  AudioApp app;
  app.LoadScene("beats", BeatScene("AudioSyncScale", R"({"bias": 25, "timeToBeat": 10,
                                                         "beatScale": [2, 2, 2]})"));
  ScriptLevels(app, {0, 50, 0, 50, 0});
  app.Frames(5, kFrame);
  EXPECT_EQ(BeatFrames(app), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(app.engine().runningRoutines(), 1u);
}

}  // namespace
}  // namespace cs::testing
