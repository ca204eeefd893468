/*
 * Loads and decodes sound clips, hands them to a software mixer and answers spectrum queries from
 * what the mixer has rendered. Asset clips and stored sounds go into one map, and Keep looks there
 * when a one-shot needs a clip that the mixer can own. EndFrame moves on both the mixed output and
 * the scripted spectrum, so queries between two calls of it read the same script position.
 */
#include "platform/headless/headless_audio.h"

#include <algorithm>
#include <filesystem>

#include "dsp/sound_file.h"
#include "engine/controls.h"

namespace cs {

std::shared_ptr<AudioClip> HeadlessAudio::DoLoadClip(std::string_view name) {
  if (auto cached = clips_.find(name); cached != clips_.end()) return cached->second;
  // The exact WAV where there is one, else the compressed Ogg the web ships.
  auto path = std::filesystem::path(assets_) / (std::string(name) + ".wav");
  if (!std::filesystem::exists(path)) path.replace_extension(".ogg");
  // A missing or unreadable file is not cached, so a later call looks on disk again.
  if (!std::filesystem::exists(path)) return nullptr;
  std::shared_ptr<AudioClip> clip;
  try {
    clip = std::make_shared<AudioClip>(ReadSoundFile(path.string()));
  } catch (const ReadError& error) {
    trace().Error(std::string("audio clip '") + std::string(name) + "': " + error.what());
    return nullptr;
  }
  clip->name = std::string(name);
  clips_.emplace(clip->name, clip);
  return clip;
}

std::shared_ptr<AudioClip> HeadlessAudio::DoLoadStoredClip(std::string_view key) {
  if (auto cached = clips_.find(key); cached != clips_.end()) return cached->second;
  const std::string* bytes = storage_.Media(std::string(key));
  if (bytes == nullptr) return nullptr;
  std::shared_ptr<AudioClip> clip;
  try {
    clip = std::make_shared<AudioClip>(ReadSoundBytes(*bytes));
  } catch (const ReadError&) {
    return nullptr;
  }
  clip->name = std::string(key);
  clips_.emplace(clip->name, clip);
  return clip;
}

// The address is compared as well as the name: another clip object that carries a cached name may
// hold other samples, so it is copied. The copy lets the mixer go on playing after the caller's
// clip is gone.
std::shared_ptr<const AudioClip> HeadlessAudio::Keep(const AudioClip& clip) const {
  if (auto cached = clips_.find(clip.name);
      cached != clips_.end() && cached->second.get() == &clip) {
    return cached->second;
  }
  return std::make_shared<const AudioClip>(clip);
}

void HeadlessAudio::DoPlayOneShot(AudioSource& source, const AudioClip& clip, float volume) {
  mixer_.PlayOneShot(&source, Keep(clip), source.volume * volume);
}

void HeadlessAudio::DoPlay(AudioSource& source) {
  mixer_.Play(&source, source.clip, source.volume, source.loop);
}

void HeadlessAudio::DoStop(AudioSource& source) {
  mixer_.Stop(&source);
}

void HeadlessAudio::GetSpectrumData(std::span<float> bands, int channel, FftWindow window) {
  std::fill(bands.begin(), bands.end(), 0.0f);
  if (!FrequencyAnalyzer::IsSupportedBandCount(bands.size())) {
    trace().Error("GetSpectrumData: " + std::to_string(bands.size()) +
                  " bands is not a power of two from 64 to 8192; the spectrum is left at 0");
    return;
  }
  if (channel < 0 || channel >= AudioMixer::kChannels) {
    trace().Error("GetSpectrumData: the output has channels 0 and 1, not " +
                  std::to_string(channel) + "; the spectrum is left at 0");
    return;
  }
  if (!scripted_.empty()) {
    // With a script of 0.2 and 0.5, band 0 reads 0.2, then 0.5 from the next EndFrame on, as the
    // cursor stops at the last value.
    bands[0] = scripted_[std::min(cursor_, scripted_.size() - 1)];
    return;
  }
  // The spectrum of silence is all 0: the bands are left as they are.
  if (mixer_.LatestSilent(2 * bands.size())) return;
  // The window is twice the band count, so 64 bands take the latest 128 samples of the channel.
  analyzer_.Analyze(mixer_.Latest(channel, 2 * bands.size()), bands, window);
}

void HeadlessAudio::ScriptSpectrum(std::vector<float> values) {
  scripted_ = std::move(values);
  cursor_ = 0;
}

void HeadlessAudio::EndFrame(float deltaTime) {
  mixer_.Render(deltaTime);
  if (cursor_ + 1 < scripted_.size()) ++cursor_;
}

}  // namespace cs
