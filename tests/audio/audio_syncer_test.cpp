#include <gtest/gtest.h>

#include <limits>

#include "audio/audio_syncer.h"
#include "beat_scene.h"

namespace cs::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct DetectorCase {
  const char* name;
  float timeStep;
  std::vector<float> levels;  // one per frame; bias is 25
  std::vector<int> beats;     // frames with a beat
};

// Names the case in test listings (instead of a byte dump).
void PrintTo(const DetectorCase& c, std::ostream* out) {
  *out << c.name;
}

class DetectorTest : public ::testing::TestWithParam<DetectorCase> {};

TEST_P(DetectorTest, ReportsBeatsOnCrossings) {
  const DetectorCase& c = GetParam();
  AudioApp app;
  app.LoadScene("beats", BeatScene("AudioSyncer", R"({"bias": 25, "timeStep": )" +
                                                      std::to_string(c.timeStep) + "}"));
  ScriptLevels(app, c.levels);
  app.Frames(static_cast<int>(c.levels.size()), kFrame);
  EXPECT_EQ(BeatFrames(app), c.beats);
}

// sinceLastBeat is 0 in frame 1 and grows by 0.25 s after every frame's tests.
INSTANTIATE_TEST_SUITE_P(
    Crossings, DetectorTest,
    ::testing::Values(
        DetectorCase{"FirstFrameNeverBeats", 0, {50, 50, 50}, {}},
        DetectorCase{"NegativeTimeStepLetsTheFirstFrameBeat", -1, {50, 50}, {1}},
        DetectorCase{"RiseAndLaterFallGiveTwoBeats", 0.5f, {0, 0, 0, 50, 50, 50, 50, 0}, {4, 8}},
        // The fall comes when sinceLastBeat equals timeStep: not above it, so dropped.
        DetectorCase{"FallTooSoonIsDropped", 0.5f, {0, 0, 0, 50, 50, 0, 0, 0}, {4}},
        DetectorCase{"LevelEqualToBiasIsNotAbove", 0.5f, {0, 0, 0, 25, 50, 50, 50, 25}, {5, 8}},
        DetectorCase{"QuietLevelNeverBeats", 0, {12.5f, 0, 12.5f, 0, 25}, {}},
        DetectorCase{"LoudLevelNeverBeats", 0, {75, 1000, 75, 5000}, {}},
        DetectorCase{"ZeroTimeStepBeatsInConsecutiveFrames", 0, {0, 50, 0, 50}, {2, 3, 4}},
        // After the beat in frame 4 the rise in frame 6 is dropped; the next chance is the fall.
        DetectorCase{
            "RiseRightAfterABeatIsIgnored", 0.5f, {0, 0, 0, 50, 0, 50, 50, 50, 50, 0}, {4, 10}},
        // A NaN level fails every comparison, in the frame it arrives and the one after.
        DetectorCase{"NaNLevelReportsNoBeat", 0, {0, 0, 0, kNaN, 50, 0}, {6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Detector, NaNBiasReportsNoBeat) {
  AudioApp app;
  app.LoadScene("beats", BeatScene("AudioSyncer", R"({"bias": 25})"));
  ScriptLevels(app, {0, 50, 0, 50, 0});
  app.Frames(1, kFrame);
  app.ComponentAt<AudioSyncer>("Target", "AudioSyncer").bias = kNaN;
  app.Frames(4, kFrame);
  EXPECT_EQ(BeatFrames(app), std::vector<int>{});
}

TEST(Detector, RegistersItsTuningFields) {
  for (const char* type : {"AudioSyncer", "AudioSyncScale", "AudioSyncColor"}) {
    AudioApp app;
    app.LoadScene("beats", BeatScene(type, R"({"bias": 1, "timeStep": 2, "timeToBeat": 3,
                                                "restSmoothTime": 4})",
                                     R"("image": {})"));
    app.Frames(1);
    const auto& syncer = app.ComponentAt<AudioSyncer>("Target", type);
    EXPECT_EQ(syncer.bias, 1) << type;
    EXPECT_EQ(syncer.timeStep, 2) << type;
    EXPECT_EQ(syncer.timeToBeat, 3) << type;
    EXPECT_EQ(syncer.restSmoothTime, 4) << type;
  }
}

}  // namespace
}  // namespace cs::testing
