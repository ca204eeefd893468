#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_app.h"

namespace cs::testing {
namespace {

// The app's music loop, mixed and analysed as the menu plays it, beats at 120 BPM.
TEST(MusicBeats, TheMusicLoopBeatsAtItsTempo) {
  TestApp app;
  app.LoadScene("music", R"({"objects": [
    {"name": "Music", "audioSource": {"clip": "music", "loop": true, "playOnAwake": true}},
    {"name": "Sampler", "components": [{"type": "AudioSpectrum"}]},
    {"name": "Beat", "components": [{"type": "AudioSyncer",
      "fields": {"bias": 20, "timeStep": 0.3}}]}]})");
  constexpr float kFrame = 1.0f / 60;
  app.Frames(60 * 10, kFrame);
  std::vector<double> beats;
  for (const TraceEntry& entry : app.entries()) {
    if (entry.kind == TraceKind::Log && entry.text == "beat") beats.push_back(entry.time);
  }
  // A kick every half second from 0 s; the first comes before timeStep has passed since the
  // detector was created, so it is dropped.
  ASSERT_EQ(beats.size(), 19u);
  EXPECT_GE(beats.front(), 0.5);
  EXPECT_LT(beats.front(), 0.6);
  for (std::size_t i = 1; i < beats.size(); ++i) {
    EXPECT_NEAR(beats[i] - beats[i - 1], 0.5, 1.5 * kFrame) << "beat " << i << " at " << beats[i];
  }
}

// The menu plays the loop; its logo grows and its glow takes a beat colour on every kick.
TEST(MusicBeats, TheMenuPulsesToItsMusic) {
  TestApp app;
  app.LoadAppScene("menu");
  constexpr float kFrame = 1.0f / 60;
  float largest = 0;
  float brightest = 0;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    app.Frames(1, kFrame);
    largest = std::max(largest, app.Object("Canvas/Logo").rect().localScale.x);
    brightest = std::max(brightest, app.Object("Canvas/Glow").Get<Image>()->color.a);
  }
  // Kicks at 0.5, 1, 1.5, 2 and 2.5 s, each logged by the logo and the glow.
  EXPECT_EQ(app.Count(TraceKind::Log, "beat"), 10u);
  EXPECT_FLOAT_EQ(largest, 1.18f);
  EXPECT_GE(brightest, 0.75f);
  EXPECT_TRUE(app.Texts(TraceKind::Error).empty());
  // Just before the next kick both are back within about a tenth of their pulse.
  app.Frames(29, kFrame);
  EXPECT_LT(app.Object("Canvas/Logo").rect().localScale.x, 1.018f);
  EXPECT_LT(app.Object("Canvas/Glow").Get<Image>()->color.a, 0.41f);
}

// While the call rings, the caller's picture grows on each burst of the ringtone.
TEST(MusicBeats, TheCallerPicturePulsesToTheRingtone) {
  TestApp app;
  app.LoadAppScene("call");
  constexpr float kFrame = 1.0f / 60;
  app.Frames(60 * 6, kFrame);
  // Bursts at 0 and 0.6 s of every 3-second ring; the very first comes too early to count.
  std::vector<double> beats;
  for (const TraceEntry& entry : app.entries()) {
    if (entry.kind == TraceKind::Log && entry.text == "beat") beats.push_back(entry.time);
  }
  ASSERT_EQ(beats.size(), 3u);
  EXPECT_NEAR(beats[0], 0.6, 0.05);
  EXPECT_NEAR(beats[1], 3.0, 0.05);
  EXPECT_NEAR(beats[2], 3.6, 0.05);
}

}  // namespace
}  // namespace cs::testing
