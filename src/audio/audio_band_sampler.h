// AudioSpectrum: publishes the level of the lowest band of the mixed output once per frame.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class AudioSpectrum : public Component {
 public:
  // 100 x band 0 of the output spectrum as last sampled, shared by the whole process: 0 until
  // a sampler has run, then kept across scene loads and while no sampler exists.
  static float spectrumValue() { return spectrumValue_; }

  static void Register(TypeBuilder<AudioSpectrum>& type);

 private:
  static constexpr std::size_t kBands = 128;

  void Start() override;
  void Update() override;

  static inline float spectrumValue_ = 0;
  std::vector<float> spectrumBuffer;  // empty until the component starts
};

}  // namespace cs
