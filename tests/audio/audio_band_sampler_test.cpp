/*
 * Checks the value AudioSpectrum publishes against sounds whose result is known. Some tests play a
 * generated clip through AudioService and keep the highest value over 30 frames; the others hand
 * the headless backend a scripted spectrum and compare exactly. The value is read through a static
 * function, not from an object, so it outlives a scene, and a test must run a frame before it
 * reads its own result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "audio/audio_band_sampler.h"
#include "audio_app.h"

namespace cs::testing {
namespace {

// The Speaker has no clip yet: a test sets one and then calls Play.
constexpr const char* kSamplerScene = R"({"objects": [
  {"name": "Sampler", "components": [{"type": "AudioSpectrum"}]},
  {"name": "Speaker", "audioSource": {"loop": true}}]})";

// A second of a mono 48 kHz signal.
std::shared_ptr<AudioClip> Tone(const std::function<double(double)>& signal) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->channels = 1;
  // The signal gets its time in seconds, so a 30 Hz wave repeats every 1600 samples.
  for (int i = 0; i < 48000; ++i) clip->samples.push_back(static_cast<float>(signal(i / 48000.0)));
  return clip;
}

struct ToneCase {
  const char* name;
  std::function<double(double)> signal;
  // atLeast is inclusive and below exclusive.
  float atLeast, below;  // bounds of the highest spectrumValue over 30 frames
};

// Names the case in test listings (instead of a byte dump).
void PrintTo(const ToneCase& c, std::ostream* out) {
  *out << c.name;
}

class SamplerTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(SamplerTest, PublishesHundredTimesTheLowestBand) {
  AudioApp app;
  app.LoadScene("tones", kSamplerScene);
  app.Frames(1);
  AudioSource& speaker = *app.Object("Speaker").Get<AudioSource>();
  speaker.clip = Tone(GetParam().signal);
  app.engine().service<AudioService>().Play(speaker);
  // Lies under every lower bound, so only a published value can satisfy atLeast.
  float highest = -1;
  for (int frame = 0; frame < 30; ++frame) {
    app.Frames(1);
    highest = std::max(highest, AudioSpectrum::spectrumValue());
  }
  EXPECT_GE(highest, GetParam().atLeast);
  EXPECT_LT(highest, GetParam().below);
}

// The square wave's product is 135, hence the bound of 136, and the 100 under it would catch a cap
// below that. Silence gets 1e-30 because a strict "less than 0" would refuse zero itself.
INSTANTIATE_TEST_SUITE_P(
    Tones, SamplerTest,
    ::testing::Values(
        // Nothing caps the value: a full-scale 30 Hz square wave reaches 2.5 x 0.54 x 100.
        ToneCase{"LoudBassGoesAboveHundred",
                 [](double t) { return std::sin(2 * std::numbers::pi * 30 * t) >= 0 ? 1.0 : -1.0; },
                 100, 136},
        ToneCase{"HighToneStaysNearZero",
                 [](double t) { return std::sin(2 * std::numbers::pi * 6000 * t); }, 0, 0.5f},
        ToneCase{"SilenceIsZero", [](double) { return 0.0; }, 0, 1e-30f}),
    [](const auto& info) { return std::string(info.param.name); });

// The sampler reads channel 0 of the output: a stereo clip's left channel.
TEST(Sampler, ReadsTheLeftChannelOfAStereoOutput) {
  // The same bass on one side, then the other. An average of both channels would give about half
  // of 135 and fail both rows.
  const struct {
    bool bassLeft;
    float atLeast, below;
  } cases[] = {{true, 100, 136}, {false, 0, 1e-30f}};
  for (const auto& c : cases) {
    AudioApp app;
    app.LoadScene("tones", kSamplerScene);
    app.Frames(1);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "stereo";
    clip->channels = 2;
    // Samples are interleaved, left first, so 48000 rounds push 96000 values for one second.
    for (int i = 0; i < 48000; ++i) {
      const float bass = std::sin(2 * std::numbers::pi * 30 * i / 48000.0) >= 0 ? 1.0f : -1.0f;
      clip->samples.push_back(c.bassLeft ? bass : 0.0f);
      clip->samples.push_back(c.bassLeft ? 0.0f : bass);
    }
    AudioSource& speaker = *app.Object("Speaker").Get<AudioSource>();
    speaker.clip = clip;
    app.engine().service<AudioService>().Play(speaker);
    float highest = -1;
    for (int frame = 0; frame < 30; ++frame) {
      app.Frames(1);
      highest = std::max(highest, AudioSpectrum::spectrumValue());
    }
    EXPECT_GE(highest, c.atLeast) << "bass on the left: " << c.bassLeft;
    EXPECT_LT(highest, c.below) << "bass on the left: " << c.bassLeft;
  }
}

TEST(Sampler, SilenceOverwritesTheLastValueWithZero) {
  AudioApp app;
  app.LoadScene("tones", kSamplerScene);
  app.backend().headlessAudio().ScriptSpectrum({0.5f});
  app.Frames(1);
  EXPECT_EQ(AudioSpectrum::spectrumValue(), 50);
  // An empty script stands for silence, and the frame after it must publish 0 over the 50.
  app.backend().headlessAudio().ScriptSpectrum({});
  app.Frames(1);
  EXPECT_EQ(AudioSpectrum::spectrumValue(), 0);
}

TEST(Sampler, SceneWithoutASamplerKeepsTheLastValue) {
  AudioApp app;
  app.LoadScene("tones", kSamplerScene);
  app.backend().headlessAudio().ScriptSpectrum({0.75f});
  app.Frames(2);
  app.LoadScene("quiet", R"({"objects": [{"name": "Nothing"}]})");
  // If anything still sampled, the value would become 25; it has to stay at the 75 from the scene
  // before.
  app.backend().headlessAudio().ScriptSpectrum({0.25f});
  app.Frames(3);
  EXPECT_EQ(AudioSpectrum::spectrumValue(), 75);
}

}  // namespace
}  // namespace cs::testing
