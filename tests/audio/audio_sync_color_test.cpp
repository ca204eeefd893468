#include <gtest/gtest.h>

#include "audio/audio_sync_color.h"
#include "beat_scene.h"

namespace cs::testing {
namespace {

struct ColorCase {
  const char* name;
  std::string fields;  // beatColors, restColor, restSmoothTime (bias 25, timeToBeat 0.5)
  Rgba initial;
  float timeStep;
  std::vector<int> randomDraws;  // scripted platform random values
  std::vector<float> levels;     // one per frame
  std::vector<Rgba> expected;    // the image colour after each frame
  float timeToBeat = 0.5f;
};

// Names the case in test listings (instead of a byte dump).
void PrintTo(const ColorCase& c, std::ostream* out) {
  *out << c.name;
}

class ColorPulseTest : public ::testing::TestWithParam<ColorCase> {};

std::string Json(const Rgba& c) {
  return "[" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ", " + std::to_string(c.a) + "]";
}

TEST_P(ColorPulseTest, FollowsTheBeats) {
  const ColorCase& c = GetParam();
  AudioApp app;
  app.LoadScene("beats", BeatScene("AudioSyncColor",
                                   R"({"bias": 25, "timeToBeat": )" + std::to_string(c.timeToBeat) +
                                       R"(, "timeStep": )" + std::to_string(c.timeStep) + ", " +
                                       c.fields + "}",
                                   R"("image": {"color": )" + Json(c.initial) + "}"));
  for (int draw : c.randomDraws) app.engine().random().Script(draw);
  ScriptLevels(app, c.levels);
  for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
    app.Frames(1, kFrame);
    const Rgba color = app.Object("Target").Get<Image>()->color;
    EXPECT_EQ(color, c.expected[frame]) << "frame " << frame + 1 << ": " << Json(color);
  }
}

constexpr Rgba kBlack{0, 0, 0, 1};
constexpr Rgba kRed{1, 0, 0, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

// timeToBeat 0.5 s is two frames: a beat's own frame keeps the colour, the next two reach the
// target, the one after ends the pulse, and easing starts in the frame after that.
INSTANTIATE_TEST_SUITE_P(
    Pulses, ColorPulseTest,
    ::testing::Values(
        ColorCase{"SingleColourOnEveryBeat",
                  R"("beatColors": [[1, 0, 0, 1]], "restColor": [0, 0, 0, 1], "restSmoothTime": 2)",
                  kBlack,
                  0,
                  {},
                  {0, 50, 50, 50, 50, 50, 0, 0, 0, 0, 0},
                  {kBlack,
                   kBlack,
                   {0.5f, 0, 0, 1},
                   kRed,
                   kRed,
                   {0.5f, 0, 0, 1},
                   {0.5f, 0, 0, 1},
                   {0.75f, 0, 0, 1},
                   kRed,
                   kRed,
                   {0.5f, 0, 0, 1}}},
        ColorCase{
            "RandomDrawPicksTheEntry",
            R"("beatColors": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1]], "restSmoothTime": 0)",
            kBlack,
            0,
            {2},
            {0, 50},
            {kBlack, kBlack, {0, 0, 0.5f, 1}, {0, 0, 1, 1}}},
        ColorCase{"NoColoursPulseToOpaqueWhite",
                  R"("restSmoothTime": 0)",
                  Rgba{},
                  0,
                  {},
                  {0, 50},
                  {Rgba{}, Rgba{}, {0.5f, 0.5f, 0.5f, 0.5f}, kWhite, kWhite, kWhite}},
        // The pulse ends in its first step, so the beat's own frame already eases.
        ColorCase{"PickedColourEqualToThePresentEndsAtOnce",
                  R"("beatColors": [[1, 0, 0, 1]], "restColor": [0, 0, 0, 1], "restSmoothTime": 2)",
                  kRed,
                  -1,
                  {},
                  {50},
                  {{0.5f, 0, 0, 1}, {0.25f, 0, 0, 1}}},
        ColorCase{"RestRateOfOneFrameSnapsToRest",
                  R"("beatColors": [[1, 0, 0, 1]], "restColor": [0, 0, 0, 1], "restSmoothTime": 4)",
                  kBlack,
                  0,
                  {},
                  {0, 50},
                  {kBlack, kBlack, {0.5f, 0, 0, 1}, kRed, kRed, kBlack}},
        ColorCase{"AlphaFadesToARestColourOfAlphaZero",
                  R"("restColor": [1, 1, 1, 0], "restSmoothTime": 2)",
                  kWhite,
                  0,
                  {},
                  {0},
                  {{1, 1, 1, 0.5f}, {1, 1, 1, 0.25f}, {1, 1, 1, 0.125f}}},
        // The second beat stops the running pulse and starts from the partly reached colour.
        ColorCase{"SecondBeatMidPulseStartsFromThePartlyReachedColour",
                  R"("beatColors": [[1, 0, 0, 1]], "restColor": [0, 0, 0, 1], "restSmoothTime": 2)",
                  kBlack,
                  0,
                  {},
                  {0, 50, 50, 0},
                  {kBlack,
                   kBlack,
                   {0.5f, 0, 0, 1},
                   {0.5f, 0, 0, 1},
                   {0.75f, 0, 0, 1},
                   kRed,
                   kRed,
                   {0.5f, 0, 0, 1}}},
        // With no time to beat (or less) the pulse lands on its colour in the beat's frame.
        ColorCase{"ZeroTimeToBeatLandsAtOnce",
                  R"("beatColors": [[1, 0, 0, 1]], "restColor": [0, 0, 0, 1], "restSmoothTime": 2)",
                  kBlack,
                  0,
                  {},
                  {0, 50},
                  {kBlack, kRed, kRed, {0.5f, 0, 0, 1}, {0.25f, 0, 0, 1}},
                  0},
        ColorCase{"NegativeTimeToBeatLandsAtOnce",
                  R"("beatColors": [[1, 0, 0, 1]], "restColor": [0, 0, 0, 1], "restSmoothTime": 2)",
                  kBlack,
                  0,
                  {},
                  {0, 50},
                  {kBlack, kRed, kRed, {0.5f, 0, 0, 1}, {0.25f, 0, 0, 1}},
                  -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Without an image every step that touches it fails: the easing each frame until the first
// beat, then each pulse's first step; the pulse never ends, so the easing stays skipped.
TEST(ColorPulse, MissingImageFailsEveryStepThatTouchesIt) {
  AudioApp app;
  app.LoadScene("beats", BeatScene("AudioSyncColor", R"({"bias": 25, "timeToBeat": 0.5})"));
  ScriptLevels(app, {0, 0, 50, 50, 0, 0});
  app.Frames(6, kFrame);
  const std::string update =
      "AudioSyncColor on 'Target' (Update): the reference 'targetImage' is not set";
  const std::string pulse =
      "AudioSyncColor on 'Target' (RunColorPulse): the reference 'targetImage' is not set";
  EXPECT_EQ(app.Texts(TraceKind::Error), (std::vector<std::string>{update, update, pulse, pulse}));
  EXPECT_EQ(BeatFrames(app), (std::vector<int>{3, 5}));
  EXPECT_EQ(app.engine().runningRoutines(), 0u);
}

}  // namespace
}  // namespace cs::testing
