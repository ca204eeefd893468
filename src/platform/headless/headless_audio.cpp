#include "platform/headless/headless_audio.h"

#include <algorithm>
#include <filesystem>

namespace cs {

std::shared_ptr<AudioClip> HeadlessAudio::LoadClip(std::string_view name) {
  const auto path = std::filesystem::path(assets_) / (std::string(name) + ".wav");
  if (!std::filesystem::exists(path)) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  return clip;
}

void HeadlessAudio::GetSpectrumData(std::span<float> bands, int, FftWindow) {
  std::fill(bands.begin(), bands.end(), 0.0f);
  if (!scripted_.empty() && !bands.empty()) {
    bands[0] = scripted_[std::min(cursor_, scripted_.size() - 1)];
  }
}

void HeadlessAudio::ScriptSpectrum(std::vector<float> values) {
  scripted_ = std::move(values);
  cursor_ = 0;
}

void HeadlessAudio::EndFrame() {
  if (cursor_ + 1 < scripted_.size()) ++cursor_;
}

}  // namespace cs
