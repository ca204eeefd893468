/*
 * Checks how SoundRuns divides a clip into stretches of sound, from a table of small clips and the
 * runs expected of each. Runs count frames, not samples, and exclude their end, so one sounding
 * frame 7 gives {7, 8}.
 */
#include "dsp/sound_runs.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace cs {
namespace {

AudioClip Clip(int channels, std::vector<float> samples) {
  AudioClip clip;
  clip.channels = channels;
  clip.samples = std::move(samples);
  return clip;
}

// A mono clip of `frames` zeros with 1 at the given frames.
AudioClip Mono(std::size_t frames, const std::vector<std::size_t>& sounding) {
  std::vector<float> samples(frames, 0.0f);
  for (std::size_t frame : sounding) samples[frame] = 1.0f;
  return Clip(1, std::move(samples));
}

TEST(SoundRuns, HoldEverySoundOnThePlayedChannelsAndSkipOnlyLongSilence) {
  // Sounds at 3 and 4 + gap have exactly gap silent frames between them, 4 to 3 + gap, which is
  // enough to split. With the second at 3 + gap there are only gap - 1, so one run covers both and
  // the silence between.
  const std::size_t gap = kMinGap;
  struct Case {
    const char* what;
    AudioClip clip;
    std::vector<SoundRun> runs;
  } cases[] = {
      {"silence", Mono(500, {}), {}},
      {"one sample", Mono(500, {7}), {{7, 8}}},
      {"a gap of kMinGap splits", Mono(500, {3, 4 + gap}), {{3, 4}, {4 + gap, 5 + gap}}},
      {"a shorter gap is kept", Mono(500, {3, 3 + gap}), {{3, 4 + gap}}},
      {"first and last frames", Mono(300, {0, 299}), {{0, 1}, {299, 300}}},
      {"negative zero is silence", Clip(1, {0, -0.0f, 0.5f, -0.0f}), {{2, 3}}},
      {"NaN is sound", Clip(1, {0, std::numeric_limits<float>::quiet_NaN()}), {{1, 2}}},
      {"the right channel alone", Clip(2, {0, 0, 0, 0.25f, 0, 0}), {{1, 2}}},
      {"a third channel is not played", Clip(3, {0, 0, 1, 0, 0, 0, 0, 1, 0}), {{2, 3}}},
      {"no channels", Clip(0, {1, 1}), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundRuns(c.clip), c.runs) << c.what;
}

}  // namespace
}  // namespace cs
