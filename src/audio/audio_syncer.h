// AudioSyncer: reports a beat when the published spectrum level crosses `bias`.
//
// Every frame the level of AudioSpectrum::spectrumValue() is compared with `bias`; a crossing
// in either direction is a beat when more than `timeStep` seconds have passed since the
// previous one (a crossing that comes sooner is dropped). A beat calls OnBeat, which logs
// "beat". Derived pulses override OnBeat and OnUpdate, calling the base versions first.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class AudioSyncer : public Component {
 public:
  float bias = 0;            // threshold, in the units of spectrumValue
  float timeStep = 0;        // seconds that must pass after a beat before the next one
  float timeToBeat = 0;      // seconds a derived pulse takes to reach its beat target
  float restSmoothTime = 0;  // rate per second at which a derived pulse eases back to rest

  // The beat reaction: logs "beat", marks a pulse as active and restarts the beat clock.
  virtual void OnBeat();
  // The per-frame step: beat detection.
  virtual void OnUpdate();

  static void Register(TypeBuilder<AudioSyncer>& type) { RegisterTuning(type); }

 protected:
  // Registers the four tuning fields on this type or a derived one.
  template <class T>
  static void RegisterTuning(TypeBuilder<T>& type) {
    type.Field("bias", &AudioSyncer::bias)
        .Field("timeStep", &AudioSyncer::timeStep)
        .Field("timeToBeat", &AudioSyncer::timeToBeat)
        .Field("restSmoothTime", &AudioSyncer::restSmoothTime)
        .Private("pulseActive", &AudioSyncer::pulseActive)
        .Private("previousLevel", &AudioSyncer::previousLevel)
        .Private("currentLevel", &AudioSyncer::currentLevel)
        .Private("sinceLastBeat", &AudioSyncer::sinceLastBeat);
  }

  // How far a pulse has come after `elapsed` seconds, for LerpClamped: elapsed / timeToBeat,
  // and 1 (the target at once) when timeToBeat is 0 or less, so no value becomes NaN.
  float PulseProgress(float elapsed) const { return timeToBeat > 0 ? elapsed / timeToBeat : 1; }

  // True from a beat until a derived pulse has reached its target.
  bool pulseActive = false;

 private:
  // Serves derived components too: they override OnUpdate, not this hook.
  void Update() final { OnUpdate(); }

  float previousLevel = 0;
  float currentLevel = 0;
  float sinceLastBeat = 0;  // seconds; counts from creation until the first beat
};

}  // namespace cs
