/*
 * Each frame, reads the output spectrum into a buffer owned by the component and publishes band 0,
 * scaled by 100, in a static that beat detection reads.
 */
#include "audio/audio_band_sampler.h"

#include "engine/engine.h"
#include "platform/services.h"

namespace cs {

void AudioSpectrum::Register(TypeBuilder<AudioSpectrum>& type) {
  type.Private("spectrumValue", [](const AudioSpectrum&) { return spectrumValue_; });
}

void AudioSpectrum::Start() {
  spectrumBuffer.assign(kBands, 0.0f);
}

void AudioSpectrum::Update() {
  engine().service<AudioService>().GetSpectrumData(spectrumBuffer, 0, FftWindow::Hamming);
  if (!spectrumBuffer.empty()) spectrumValue_ = spectrumBuffer[0] * 100.0f;
}

}  // namespace cs
