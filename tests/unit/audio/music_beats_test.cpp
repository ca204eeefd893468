#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cs::testing
