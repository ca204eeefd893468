// The software mixer: voices of clips mixed into one stereo 48 kHz output.
//
// A voice plays one clip, once or looping, at a volume. Every voice belongs to an owner (an
// audio source, known by its address): Play gives the owner one main voice, restarting it;
// PlayOneShot adds voices that end with their clip; Stop ends all of the owner's voices.
//
// Clips of any sample rate play at their own pitch: they are resampled to 48 kHz by linear
// interpolation. A mono clip plays on both channels; a clip of more than two channels plays
// its first two.
//
// Render(seconds) renders exactly the samples that the time covers, carrying the fraction of
// a sample to the next call, so the output depends only on the total time and the order of
// the calls, never on how time is cut into frames. One call renders at most kMaxRender
// seconds, whatever time it is given: the rest is dropped. Silence costs next to nothing:
// where a clip at the output rate is silent it is not mixed, and a block no voice added sound
// to is known to be silent without a look at its samples. The latest kHistory samples of
// each channel stay readable for the output spectrum, and every rendered block can be handed
// to an output (a file being written). Rendering allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/audio_clip.h"
#include "dsp/sound_runs.h"

namespace cs {

class AudioMixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  // Samples kept per channel: enough for the largest spectrum (2 x 8192 samples).
  static constexpr std::size_t kHistory = 16384;

  // Seconds of output one Render call renders at most.
  static constexpr double kMaxRender = 10;

  using Owner = const void*;

  // Receives the rendered output block by block, as it is mixed.
  class Output {
   public:
    virtual ~Output() = default;
    virtual void Write(std::span<const float> left, std::span<const float> right) = 0;
  };

  AudioMixer();

  void Play(Owner owner, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void PlayOneShot(Owner owner, std::shared_ptr<const AudioClip> clip, float volume);
  void Stop(Owner owner);
  std::size_t playingVoices() const { return voices_.size(); }

  // Mixes the samples that `seconds` more of time (at most kMaxRender; NaN counts as 0)
  // cover into the output.
  void Render(double seconds);

  // The latest `count` (at most kHistory) samples of channel 0 (left) or 1 (right), oldest
  // first; silence before the first rendered sample. The span stays valid until the next
  // Render.
  std::span<const float> Latest(int channel, std::size_t count) const;
  // Whether the latest `count` samples of both channels are all silence (0).
  bool LatestSilent(std::size_t count) const { return silentSamples_ >= count; }

  // Hands every block rendered from now on to `output` (nullptr: to none). The output must
  // outlive its use here.
  void SetOutput(Output* output) { output_ = output; }
  // Scales what the output receives (1 as mixed, 0 silent); the history, and so the spectrum,
  // keeps the mix as it is.
  void SetOutputGain(float gain) { outputGain_ = gain; }

 private:
  struct Voice {
    Owner owner = nullptr;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool main = false;                 // the owner's Play voice, as opposed to a one-shot
    double position = 0;               // in clip frames
    double step = 1;                   // clip frames per output sample
    std::vector<SoundRun> sound = {};  // where the clip has sound
  };

  // Output samples mixed at a time: a frame at 60 frames a second (800 samples) is one block,
  // and a block of both channels (8 KB) stays in the first-level cache while voices add to it.
  static constexpr std::size_t kBlock = 1024;

  void Add(Voice voice);
  // Adds the voice's next `count` samples to left/right (two runs apart from each other and
  // from the clip), raising soundEnd past the last sample it added to; false once a one-shot
  // has passed its end (the rest of the block gets nothing from it).
  static bool MixBlock(Voice& voice, float* __restrict left, float* __restrict right,
                       std::size_t count, std::size_t& soundEnd);
  // Adds the voice's next sample to left/right, interpolating between clip frames; false
  // once a one-shot has passed its end.
  static bool MixSample(Voice& voice, float& left, float& right);
  // Counts the silence of the block just mixed at the history's cursor, whose samples from
  // soundEnd on got nothing from any voice, and moves the cursor past it.
  void Keep(std::size_t count, std::size_t soundEnd);
  // Hands a block just mixed to the output, scaled by the output gain.
  void WriteOutput(const float* left, const float* right, std::size_t count);

  std::vector<Voice> voices_;
  // Each channel's latest kHistory samples, a ring whose oldest sample is at the cursor.
  std::array<std::vector<float>, kChannels> history_;
  // Per channel, Latest's copy of a run that wraps around the ring's end, ending at the copy's
  // end (a run that does not wrap is read from the ring itself).
  mutable std::array<std::vector<float>, kChannels> unwrapped_;
  std::size_t cursor_ = 0;
  std::size_t silentSamples_ = kHistory;  // the latest run of silent output samples
  double time_ = 0;
  std::uint64_t rendered_ = 0;
  Output* output_ = nullptr;
  float outputGain_ = 1;
  // A block scaled by the output gain, as the output receives it.
  std::array<std::array<float, kBlock>, kChannels> scaled_{};
};

}  // namespace cs
