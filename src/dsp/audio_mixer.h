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
// the calls, never on how time is cut into frames. The latest kHistory samples of each
// channel stay readable for the output spectrum. Rendering allocates nothing except while a
// recording of the whole output is kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/services.h"

namespace cs {

class AudioMixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  // Samples kept per channel: enough for the largest spectrum (2 x 8192 samples).
  static constexpr std::size_t kHistory = 16384;

  using Owner = const void*;

  AudioMixer();

  void Play(Owner owner, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void PlayOneShot(Owner owner, std::shared_ptr<const AudioClip> clip, float volume);
  void Stop(Owner owner);
  std::size_t playingVoices() const { return voices_.size(); }

  // Mixes the samples that `seconds` more of time cover into the output.
  void Render(double seconds);

  // The latest `count` (at most kHistory) samples of channel 0 (left) or 1 (right), oldest
  // first; silence before the first rendered sample.
  std::span<const float> Latest(int channel, std::size_t count) const;

  // Keeps every sample rendered from now on (interleaved stereo).
  void StartRecording() { recording_ = true; }
  const std::vector<float>& recorded() const { return recorded_; }

 private:
  struct Voice {
    Owner owner = nullptr;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool main = false;    // the owner's Play voice, as opposed to a one-shot
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output sample
  };

  // Output samples mixed at a time.
  static constexpr std::size_t kBlock = 256;

  void Add(Voice voice);
  // Adds the voice's next `count` samples to left/right; false once a one-shot has passed
  // its end (the rest of the block gets nothing from it).
  static bool MixBlock(Voice& voice, float* left, float* right, std::size_t count);
  // Adds the voice's next sample to left/right, interpolating between clip frames; false
  // once a one-shot has passed its end.
  static bool MixSample(Voice& voice, float& left, float& right);

  std::vector<Voice> voices_;
  std::array<std::array<float, kBlock>, kChannels> block_{};
  // Each channel holds its history twice over (mirrored), so the latest samples are always
  // one contiguous run.
  std::array<std::vector<float>, kChannels> history_;
  std::size_t cursor_ = 0;
  std::size_t silentSamples_ = kHistory;  // the latest run of silent output samples
  double time_ = 0;
  std::uint64_t rendered_ = 0;
  bool recording_ = false;
  std::vector<float> recorded_;
};

}  // namespace cs
