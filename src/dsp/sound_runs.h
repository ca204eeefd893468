// Where a clip has sound: the runs of its frames that hold sound on a channel the mixer plays
// (the first two; a mono clip's one), so that mixing can leave out the silence between them.
//
// A frame is silent when each of those samples is 0 (of either sign). A silent gap shorter than
// kMinGap frames is kept inside a run: leaving out so few samples would save less than looking
// for them costs.
#pragma once

#include <cstddef>
#include <vector>

#include "base/audio_clip.h"

namespace cs {

struct SoundRun {
  std::size_t begin = 0, end = 0;  // frames [begin, end); frame end - 1 holds sound
  bool operator==(const SoundRun&) const = default;
};

inline constexpr std::size_t kMinGap = 64;

// The clip's runs of sound, in order, apart from each other by kMinGap silent frames or more.
std::vector<SoundRun> SoundRuns(const AudioClip& clip);

}  // namespace cs
