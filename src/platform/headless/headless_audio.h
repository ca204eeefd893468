// Headless audio: clips from WAV files and a scripted output spectrum.
#pragma once

#include <string>
#include <vector>

#include "platform/services.h"

namespace cs {

class HeadlessAudio : public AudioService {
 public:
  explicit HeadlessAudio(std::string assetDirectory) : assets_(std::move(assetDirectory)) {}

  std::shared_ptr<AudioClip> LoadClip(std::string_view name) override;
  void GetSpectrumData(std::span<float> bands, int channel, FftWindow window) override;

  // Band 0 of the output, one value per frame from the next frame on; the last one holds.
  void ScriptSpectrum(std::vector<float> values);
  // Frame step 6.
  void EndFrame();

 protected:
  void DoPlayOneShot(AudioSource&, const AudioClip&, float) override {}
  void DoPlay(AudioSource&) override {}
  void DoStop(AudioSource&) override {}

 private:
  std::string assets_;
  std::vector<float> scripted_;
  std::size_t cursor_ = 0;
};

}  // namespace cs
