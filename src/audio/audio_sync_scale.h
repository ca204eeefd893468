// AudioSyncScale: on each beat its object's local scale moves to `beatScale` over
// `timeToBeat` seconds; between pulses it eases back towards `restScale`.
#pragma once

#include "audio/audio_syncer.h"
#include "engine/math_types.h"
#include "engine/routine.h"

namespace cs {

class AudioSyncScale : public AudioSyncer {
 public:
  Vec3 beatScale;  // the local scale a pulse moves to
  Vec3 restScale;  // the local scale eased back to between pulses

  // Beat detection, then, while no pulse runs, easing by restSmoothTime x frame time.
  void OnUpdate() override;
  // Restarts the pulse towards beatScale.
  void OnBeat() override;

  static void Register(TypeBuilder<AudioSyncScale>& type);

 private:
  // Moves the scale linearly from where it is to `_target` over timeToBeat, then clears
  // pulseActive.
  Routine RunScalePulse(Vec3 _target);
};

}  // namespace cs
