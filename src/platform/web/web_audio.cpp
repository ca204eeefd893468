#include "platform/web/web_audio.h"

#include <algorithm>
#include <cstdint>

#include "engine/controls.h"
#include "platform/web/page_calls.h"

namespace cs {

namespace {

// A source is known to the page by its address, which stays put while it plays.
int SourceId(const AudioSource& source) {
  return static_cast<int>(reinterpret_cast<std::uintptr_t>(&source));
}

}  // namespace

std::shared_ptr<AudioClip> WebAudio::Clip(std::string_view name, int (*onPage)(const char*)) {
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  const std::string key(name);
  if (onPage(key.c_str()) == 0) return nullptr;
  // The browser holds the decoded sound; the clip names it.
  auto clip = std::make_shared<AudioClip>();
  clip->name = key;
  clips_.emplace(key, clip);
  return clip;
}

std::shared_ptr<AudioClip> WebAudio::DoLoadClip(std::string_view name) {
  return Clip(name, js_audio_has);
}

std::shared_ptr<AudioClip> WebAudio::DoLoadStoredClip(std::string_view key) {
  return Clip(key, js_audio_stored);
}

void WebAudio::DoPlayOneShot(AudioSource& source, const AudioClip& clip, float volume) {
  js_audio_play(SourceId(source), clip.name.c_str(), source.volume * volume, 0, 1);
}

void WebAudio::DoPlay(AudioSource& source) {
  js_audio_play(SourceId(source), source.clip->name.c_str(), source.volume, source.loop ? 1 : 0, 0);
}

void WebAudio::DoStop(AudioSource& source) {
  js_audio_stop(SourceId(source));
}

void WebAudio::GetSpectrumData(std::span<float> bands, int channel, FftWindow window) {
  if (channel != 0 && !warnedChannel_) {
    warnedChannel_ = true;
    trace().Warn("web: the spectrum of channel " + std::to_string(channel) +
                 " is not supported here; channel 0 is analysed");
  }
  if (!FrequencyAnalyzer::IsSupportedBandCount(bands.size())) {
    trace().Error("web: GetSpectrumData needs a power of two from 64 to 8192 bands, got " +
                  std::to_string(bands.size()));
    std::fill(bands.begin(), bands.end(), 0.0f);
    return;
  }
  samples_.resize(2 * bands.size());
  // The spectrum of silence is all zeros: no samples to fetch, no transform to run.
  if (js_audio_read(samples_.data(), static_cast<int>(samples_.size())) == 0) {
    std::fill(bands.begin(), bands.end(), 0.0f);
    return;
  }
  analyzer_.Analyze(samples_, bands, window);
}

}  // namespace cs
