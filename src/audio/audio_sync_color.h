// AudioSyncColor: on each beat the image on its object moves to a randomly picked one of
// `beatColors` over `timeToBeat` seconds; between pulses it eases back towards `restColor`.
#pragma once

#include <vector>

#include "audio/audio_syncer.h"
#include "engine/controls.h"
#include "engine/math_types.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace cs {

class AudioSyncColor : public AudioSyncer {
 public:
  AudioSyncColor() { targetImage.SetName("targetImage"); }

  std::vector<Rgba> beatColors;  // candidates for a pulse; none means opaque white
  Rgba restColor;                // the colour eased back to between pulses

  // Beat detection, then, while no pulse runs, easing by restSmoothTime x frame time.
  void OnUpdate() override;
  // Restarts the pulse towards a newly picked colour.
  void OnBeat() override;

  static void Register(TypeBuilder<AudioSyncColor>& type);

 private:
  // Finds the image on the own object; steps that touch a missing one raise.
  void Start() override;
  // A uniformly drawn entry of beatColors, or opaque white when there is none.
  Rgba PickBeatColor();
  // Moves the image colour linearly to `_target` over timeToBeat, then clears pulseActive.
  Routine RunColorPulse(Rgba _target);

  Ref<Image> targetImage;
};

}  // namespace cs
