#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "dsp/audio_mixer.h"

namespace cs {
namespace {

std::shared_ptr<AudioClip> Clip(int sampleRate, int channels, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->samples = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> Sine(double frequency, double seconds) {
  std::vector<float> samples;
  for (int i = 0; i < seconds * 48000; ++i) {
    samples.push_back(static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / 48000)));
  }
  return Clip(48000, 1, std::move(samples));
}

// Every rendered sample, interleaved stereo.
class Recording : public AudioMixer::Output {
 public:
  explicit Recording(AudioMixer& mixer) : mixer_(mixer) { mixer.SetOutput(this); }
  ~Recording() override { mixer_.SetOutput(nullptr); }
  void Write(std::span<const float> left, std::span<const float> right) override {
    EXPECT_EQ(left.size(), right.size());
    for (std::size_t n = 0; n < left.size(); ++n) {
      samples.push_back(left[n]);
      samples.push_back(right[n]);
    }
  }
  std::vector<float> samples;

 private:
  AudioMixer& mixer_;
};

// The left and right samples rendered for `frames` (their durations), starting from nothing.
std::vector<float> Recorded(AudioMixer& mixer, const std::vector<double>& frames) {
  Recording recording(mixer);
  for (double seconds : frames) mixer.Render(seconds);
  return recording.samples;
}

TEST(AudioMixer, OutputDependsOnlyOnTheTotalTime) {
  const int owner = 0;
  const auto music = Sine(55, 0.3), shot = Sine(700, 0.05);
  auto run = [&](const std::vector<double>& frames) {
    AudioMixer mixer;
    mixer.Play(&owner, music, 0.5f, true);
    mixer.PlayOneShot(&owner, shot, 0.8f);
    return Recorded(mixer, frames);
  };
  const std::vector<float> even = run(std::vector<double>(60, 1.0 / 60));
  EXPECT_EQ(even.size(), 2u * 48000);
  EXPECT_EQ(run({1.0}), even);
  EXPECT_EQ(run({0.0131, 0.5, 0.0001, 0.25, 0.2368}), even);
  EXPECT_EQ(run(std::vector<double>(60, 1.0 / 60)), even);
}

TEST(AudioMixer, MonoPlaysOnBothChannelsResampledLinearly) {
  const int owner = 0;
  AudioMixer mixer;
  // 24 kHz: every clip frame lasts two output samples, the second halfway to the next frame.
  mixer.PlayOneShot(&owner, Clip(24000, 1, {0, 1, 0, -1}), 1.0f);
  const std::vector<float> out = Recorded(mixer, {10.0 / 48000});
  const std::vector<float> left = {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f, 0, 0};
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(out[2 * i], left[i]) << i;
    EXPECT_EQ(out[2 * i + 1], left[i]) << i;
  }
  EXPECT_EQ(mixer.playingVoices(), 0u);
}

// A clip of more than two channels plays its channel 0 on the left and 1 on the right, the
// others not at all, whether it plays sample for sample or resampled.
TEST(AudioMixer, ClipsOfMoreThanTwoChannelsPlayTheirFirstTwo) {
  const int owner = 0;
  struct Case {
    int sampleRate;
    std::vector<float> left;  // the right channel is its negative
  } cases[] = {{48000, {1, 2, 3, 4}},
               // halfway between frames every second sample; silence follows the last frame
               {24000, {1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 2}}};
  for (int channels : {3, 4, 6}) {
    for (const Case& c : cases) {
      // Frame f holds f + 1 on channel 0, -(f + 1) on channel 1 and 100 on every other one.
      std::vector<float> samples;
      for (int frame = 0; frame < 4; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
          samples.push_back(channel == 0 ? frame + 1.0f : channel == 1 ? -(frame + 1.0f) : 100);
        }
      }
      AudioMixer mixer;
      mixer.PlayOneShot(&owner, Clip(c.sampleRate, channels, samples), 1.0f);
      const std::vector<float> out = Recorded(mixer, {static_cast<double>(c.left.size()) / 48000});
      ASSERT_EQ(out.size(), 2 * c.left.size());
      for (std::size_t n = 0; n < c.left.size(); ++n) {
        EXPECT_FLOAT_EQ(out[2 * n], c.left[n])
            << channels << " channels, " << c.sampleRate << ", " << n;
        EXPECT_FLOAT_EQ(out[2 * n + 1], -c.left[n])
            << channels << " channels, " << c.sampleRate << ", " << n;
      }
    }
  }
}

TEST(AudioMixer, SourcesLoopRestartStopAndScaleByVolume) {
  const int a = 0, b = 0;
  AudioMixer mixer;
  const auto loop = Clip(48000, 2, {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f});
  mixer.Play(&a, loop, 1.0f, true);
  mixer.Play(&a, loop, 2.0f, true);  // restarts: one voice, the new volume
  mixer.PlayOneShot(&b, Clip(48000, 1, {0.5f}), 0.5f);
  std::vector<float> out = Recorded(mixer, {7.0 / 48000});
  const std::vector<float> left = {0.45f, 0.4f, 0.6f, 0.2f, 0.4f, 0.6f, 0.2f};
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_FLOAT_EQ(out[2 * i], left[i]) << i;
    EXPECT_FLOAT_EQ(out[2 * i + 1], -left[i] + (i == 0 ? 0.5f : 0.0f)) << i;
  }
  mixer.Stop(&a);
  EXPECT_EQ(mixer.playingVoices(), 0u);
  EXPECT_EQ(Recorded(mixer, {1.0 / 48000}), (std::vector<float>{0, 0}));
}

TEST(AudioMixer, LatestHoldsTheNewestSamplesOldestFirst) {
  const int owner = 0;
  AudioMixer mixer;
  std::vector<float> ramp;
  for (int i = 1; i <= 20000; ++i) ramp.push_back(static_cast<float>(i));
  mixer.PlayOneShot(&owner, Clip(48000, 1, ramp), 1.0f);
  mixer.Render(3.0 / 48000);
  const auto early = mixer.Latest(0, 5);
  EXPECT_EQ(std::vector<float>(early.begin(), early.end()), (std::vector<float>{0, 0, 1, 2, 3}));
  mixer.Render(19997.0 / 48000);  // past the end of the history ring
  const auto late = mixer.Latest(1, AudioMixer::kHistory);
  EXPECT_EQ(late.size(), AudioMixer::kHistory);
  EXPECT_EQ(late.front(), 20000.0f - AudioMixer::kHistory + 1);
  EXPECT_EQ(late.back(), 20000.0f);
}

// Latest is right wherever the run lies against the ring's end (before it, ending at the
// cursor, wrapping around it), on both channels, and a span stays right after another Latest
// of the same channel until the next Render.
TEST(AudioMixer, LatestIsRightWhereverTheRunLiesInTheRing) {
  const int owner = 0;
  const std::size_t history = AudioMixer::kHistory;
  std::vector<float> ramp;  // output sample n is n + 1
  for (std::size_t n = 0; n < 3 * history; ++n) ramp.push_back(static_cast<float>(n + 1));
  for (std::size_t total :
       {std::size_t{300}, history - 1, history, history + 1, history + 300, 2 * history + 5000}) {
    AudioMixer mixer;
    mixer.PlayOneShot(&owner, Clip(48000, 1, ramp), 1.0f);
    mixer.Render(static_cast<double>(total) / 48000);
    const std::size_t cursor = total % history;
    // The latest `count` samples: n + 1 for output sample n, silence before the first one.
    auto expectLatest = [&](std::span<const float> latest, std::size_t count, const char* what) {
      ASSERT_EQ(latest.size(), count);
      for (std::size_t i = 0; i < count; ++i) {
        const float expected = total + i >= count ? static_cast<float>(total - count + i + 1) : 0;
        ASSERT_EQ(latest[i], expected)
            << total << " rendered, " << count << " latest, " << what << ", at " << i;
      }
    };
    const auto all = mixer.Latest(0, history);
    for (std::size_t count : {std::size_t{1}, std::size_t{256}, cursor, cursor + 1, history}) {
      expectLatest(mixer.Latest(0, count), count, "channel 0");
      expectLatest(mixer.Latest(1, count), count, "channel 1");
      expectLatest(all, history, "the earlier span");
    }
  }
}

// Whatever time a frame claims, one Render mixes at most kMaxRender seconds; NaN mixes
// nothing. The frames after it mix as usual.
TEST(AudioMixer, RendersAtMostWhatAFrameHolds) {
  const int owner = 0;
  const auto music = Sine(55, 0.3);
  const std::size_t most = 2 * static_cast<std::size_t>(AudioMixer::kMaxRender * 48000);
  struct Case {
    double seconds;
    std::size_t samples;  // interleaved
  } cases[] = {{3e38, most},
               {1e300, most},
               {std::numeric_limits<double>::infinity(), most},
               {AudioMixer::kMaxRender, most},
               {std::numeric_limits<double>::quiet_NaN(), 0},
               {0.5, 48000}};
  for (const Case& c : cases) {
    AudioMixer mixer;
    mixer.Play(&owner, music, 0.5f, true);
    EXPECT_EQ(Recorded(mixer, {c.seconds}).size(), c.samples) << c.seconds;
    EXPECT_EQ(Recorded(mixer, {1.0 / 60}).size(), 2u * 800) << c.seconds;
  }
}

// The history holds the latest samples however renders cut them (across blocks and around the
// ring), it knows how many of the latest samples are silence, and a silent output stops being
// mixed only once the history is all silence.
TEST(AudioMixer, HistoryFollowsTheOutputThroughSoundAndSilence) {
  const int owner = 0;
  const std::size_t loud = 300;  // samples of sound, then silence
  const std::size_t history = AudioMixer::kHistory;
  const std::vector<std::vector<std::size_t>> cuts = {
      {loud, history - 1, 1, 5},           // the last loud sample leaves the history
      {1, 255, 1, 300, history, 7},        // block edges
      {1, 1023, 1, 1100, 7},               // block edges of a frame's length
      {history + 11, 3 * history + 5, 1},  // around the ring several times
  };
  for (const auto& renders : cuts) {
    AudioMixer mixer;
    mixer.PlayOneShot(&owner, Clip(48000, 1, std::vector<float>(loud, 1.0f)), 1.0f);
    std::size_t total = 0;
    for (std::size_t count : renders) {
      mixer.Render(static_cast<double>(count) / 48000);
      total += count;
      const auto latest = mixer.Latest(0, history);
      for (std::size_t i = 0; i < history; ++i) {
        // Sample i of the history is output sample total - history + i (before 0: silence).
        const bool soundThere = total - history + i < loud && total + i >= history;
        ASSERT_EQ(latest[i], soundThere ? 1.0f : 0.0f) << "after " << total << ", at " << i;
      }
      for (std::size_t count : {std::size_t{1}, std::size_t{256}, std::size_t{257}, history}) {
        const bool silent = std::all_of(latest.end() - static_cast<std::ptrdiff_t>(count),
                                        latest.end(), [](float sample) { return sample == 0; });
        EXPECT_EQ(mixer.LatestSilent(count), silent) << "after " << total << ", " << count;
      }
    }
  }
  // Sound on one channel is not silence.
  AudioMixer mixer;
  mixer.PlayOneShot(&owner, Clip(48000, 2, {0, 1, 0, 0}), 1.0f);
  mixer.Render(2.0 / 48000);
  EXPECT_TRUE(mixer.LatestSilent(1));
  EXPECT_FALSE(mixer.LatestSilent(2));
}

// Sound on the right channel alone ends the run of silence however long it lasts, even when
// it fills whole runs of samples the silence is looked for in at once: played sample for
// sample (the clip's own silence left out of the mix) or resampled (every sample mixed).
TEST(AudioMixer, SoundOnTheRightChannelAloneIsNotSilence) {
  const int owner = 0;
  const std::size_t quiet = 40;  // silent clip frames after the sound
  for (int sampleRate : {48000, 24000}) {
    const std::size_t samplesPerFrame = 48000 / static_cast<std::size_t>(sampleRate);
    for (std::size_t sound : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                              std::size_t{32}, std::size_t{100}, std::size_t{1500}}) {
      std::vector<float> samples;  // stereo: 0 on the left, 0.5 on the right, then silence
      for (std::size_t n = 0; n < sound + quiet; ++n) {
        samples.push_back(0.0f);
        samples.push_back(n < sound ? 0.5f : 0.0f);
      }
      AudioMixer mixer;
      mixer.PlayOneShot(&owner, Clip(sampleRate, 2, samples), 1.0f);
      mixer.Render(static_cast<double>((sound + quiet) * samplesPerFrame) / 48000);
      // Resampled, the last sound is the one halfway from the last loud frame to the next.
      const std::size_t silent = quiet * samplesPerFrame;
      EXPECT_TRUE(mixer.LatestSilent(silent)) << sound << " frames of sound at " << sampleRate;
      EXPECT_FALSE(mixer.LatestSilent(silent + 1)) << sound << " frames of sound at " << sampleRate;
    }
  }
}

// A clip's silence is left out of the mix, not its sound: a looping clip of bursts, gaps long
// and short, and negative zeros, with a one-shot over it, gives every sample it would if every
// sample were added, however renders cut the runs and gaps, and the silence is counted right.
TEST(AudioMixer, SilenceLeftOutOfTheMixChangesNoSample) {
  const int a = 0, b = 0;
  std::vector<float> loop(5000, 0.0f);
  for (std::size_t n = 100; n < 400; ++n) loop[n] = 0.25f * static_cast<float>(n % 7) - 0.5f;
  for (std::size_t n = 430; n < 440; ++n) loop[n] = 0.125f;  // after a short gap
  for (std::size_t n = 3000; n < 3005; ++n) loop[n] = -0.0f;
  loop[4999] = 1.0f;  // sound at the end, silence at the start: the loop joins them
  std::vector<float> shot(1500, 0.0f);
  for (std::size_t n = 600; n < 900; ++n) shot[n] = 0.0625f;
  const float loopVolume = 0.7f, shotVolume = 0.3f;
  // Output sample n, each voice added to silence in turn as the mixer adds them.
  auto expected = [&](std::size_t n) {
    float sample = 0.0f;
    sample += loopVolume * loop[n % loop.size()];
    if (n < shot.size()) sample += shotVolume * shot[n];
    return sample;
  };
  const std::vector<std::vector<double>> cuts = {
      std::vector<double>(60, 1.0 / 60),
      {99.0 / 48000, 2.0 / 48000, 330.0 / 48000, 4567.0 / 48000, 0.3, 28602.0 / 48000},
  };
  for (const auto& renders : cuts) {
    AudioMixer mixer;
    mixer.Play(&a, Clip(48000, 1, loop), loopVolume, true);
    mixer.PlayOneShot(&b, Clip(48000, 1, shot), shotVolume);
    Recording recording(mixer);
    for (double seconds : renders) {
      mixer.Render(seconds);
      const std::size_t total = recording.samples.size() / 2;
      std::size_t silent = 0;
      while (silent < total && expected(total - 1 - silent) == 0) ++silent;
      // Before the first sample the history holds silence.
      ASSERT_TRUE(mixer.LatestSilent(silent == total ? AudioMixer::kHistory : silent))
          << "after " << total;
      if (silent < total) {
        ASSERT_FALSE(mixer.LatestSilent(silent + 1)) << "after " << total;
      }
    }
    ASSERT_EQ(recording.samples.size(), 2u * 48000);
    for (std::size_t n = 0; n < 48000; ++n) {
      ASSERT_EQ(recording.samples[2 * n], expected(n)) << "left " << n;
      ASSERT_EQ(recording.samples[2 * n + 1], expected(n)) << "right " << n;
    }
  }
}

}  // namespace
}  // namespace cs
