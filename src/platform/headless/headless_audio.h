// Headless audio: clips from WAV files, the software mixer and the output spectrum.
//
// Implements every AudioService operation. Clips are ASSETS/NAME.wav, read once and kept by
// name; stored sounds are the storage's media, decoded once and kept by key. Sources play through
// an AudioMixer (a source is known by its address); EndFrame renders the samples the frame's time
// covers. The spectrum is the FrequencyAnalyzer's of the mixed output, unless a scripted spectrum
// is set: then band 0 follows the script and the other bands are 0. Lacks: a sound device (the
// output can be recorded and written to a file).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dsp/audio_mixer.h"
#include "dsp/frequency_analyzer.h"
#include "platform/headless/headless_storage.h"
#include "platform/services.h"

namespace cs {

class HeadlessAudio : public AudioService {
 public:
  HeadlessAudio(std::string assetDirectory, const HeadlessStorage& storage)
      : assets_(std::move(assetDirectory)), storage_(storage) {}

  void GetSpectrumData(std::span<float> bands, int channel, FftWindow window) override;

  // Band 0 of the output, one value per frame from the next frame on; the last one holds.
  // An empty script returns the spectrum to the mixed output.
  void ScriptSpectrum(std::vector<float> values);
  // Frame step 6: renders `deltaTime` seconds of output.
  void EndFrame(float deltaTime);

  AudioMixer& mixer() { return mixer_; }

 protected:
  // The clip of ASSETS/NAME.wav, else of ASSETS/NAME.ogg (Opus or Vorbis); nullptr when there
  // is neither, and an error in the log when the file cannot be read.
  std::shared_ptr<AudioClip> DoLoadClip(std::string_view name) override;
  std::shared_ptr<AudioClip> DoLoadStoredClip(std::string_view key) override;
  void DoPlayOneShot(AudioSource& source, const AudioClip& clip, float volume) override;
  void DoPlay(AudioSource& source) override;
  void DoStop(AudioSource& source) override;
  void DoSetOutputGain(float gain) override { mixer_.SetOutputGain(gain); }

 private:
  // Shared ownership of a clip for the mixer: the cached one, else a copy.
  std::shared_ptr<const AudioClip> Keep(const AudioClip& clip) const;

  std::string assets_;
  const HeadlessStorage& storage_;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
  AudioMixer mixer_;
  FrequencyAnalyzer analyzer_;
  std::vector<float> scripted_;
  std::size_t cursor_ = 0;
};

}  // namespace cs
