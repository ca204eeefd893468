// Web audio: Web Audio API playback and the spectrum of the mixed output.
//
// Implements: clips from the page's assets (assets/NAME.wav, decoded by the browser; a name
// with no such asset is no clip), stored sounds (the page's stored media, decoded by the
// browser, named by their key), one-shot and looping playback per source at the source's
// volume times the one-shot's scale, stopping a source (its loop and its one-shots), and
// GetSpectrumData by the shared FrequencyAnalyzer on the latest samples of channel 0 of the
// mixed output (an AnalyserNode's time-domain data). The audio context starts suspended and
// is resumed on the first tap or key press, as browsers require.
// Lacks: channels other than 0 for the spectrum (logged once, then analysed as channel 0).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dsp/frequency_analyzer.h"
#include "platform/services.h"
#include "platform/web/page_hooks.h"

namespace cs {

// The output's gain is the page call's hook (page_calls.js).
class WebAudio : public PageHooks<AudioService> {
 public:
  void GetSpectrumData(std::span<float> bands, int channel, FftWindow window) override;

 protected:
  std::shared_ptr<AudioClip> DoLoadClip(std::string_view name) override;
  std::shared_ptr<AudioClip> DoLoadStoredClip(std::string_view key) override;
  void DoPlayOneShot(AudioSource& source, const AudioClip& clip, float volume) override;
  void DoPlay(AudioSource& source) override;
  void DoStop(AudioSource& source) override;

 private:
  // The clip the page knows by `name` (as `onPage` says), kept by name.
  std::shared_ptr<AudioClip> Clip(std::string_view name, int (*onPage)(const char*));

  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
  FrequencyAnalyzer analyzer_;
  std::vector<float> samples_;
  bool warnedChannel_ = false;
};

}  // namespace cs
