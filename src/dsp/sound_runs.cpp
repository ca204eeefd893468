/*
 * Scans a clip frame by frame and gathers the frames with sound into runs, bridging short gaps.
 */
#include "dsp/sound_runs.h"

#include <algorithm>

namespace cs {

std::vector<SoundRun> SoundRuns(const AudioClip& clip) {
  std::vector<SoundRun> runs;
  if (clip.channels <= 0) return runs;
  const auto stride = static_cast<std::size_t>(clip.channels);
  const std::size_t played = std::min<std::size_t>(stride, 2);
  const std::size_t frames = clip.frames();
  const float* samples = clip.samples.data();
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const float* first = samples + frame * stride;
    if (std::all_of(first, first + played, [](float sample) { return sample == 0; })) continue;
    // After a run with end 100, sound at frame 163 extends it (63 silent frames), while frame 164
    // starts a new one.
    if (!runs.empty() && frame - runs.back().end < kMinGap) {
      runs.back().end = frame + 1;
    } else {
      runs.push_back({frame, frame + 1});
    }
  }
  return runs;
}

}  // namespace cs
