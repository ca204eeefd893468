#include "audio/audio_syncer.h"

#include "audio/audio_band_sampler.h"

namespace cs {

void AudioSyncer::OnUpdate() {
  previousLevel = currentLevel;
  currentLevel = AudioSpectrum::spectrumValue();
  // Each test reads the fields afresh; their opposite relations to bias allow one beat at most.
  if (previousLevel > bias && currentLevel <= bias && sinceLastBeat > timeStep) OnBeat();
  if (previousLevel <= bias && currentLevel > bias && sinceLastBeat > timeStep) OnBeat();
  sinceLastBeat += DeltaTime();
}

void AudioSyncer::OnBeat() {
  engine().LogInfo("beat");
  pulseActive = true;
  sinceLastBeat = 0;
}

}  // namespace cs
