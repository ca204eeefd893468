/*
 * Pulses the object's local scale on each beat. Beat detection in the base step sets pulseActive
 * through OnBeat, the coroutine moves the scale and clears the flag, and easing towards restScale
 * runs only while it is clear.
 */
#include "audio/audio_sync_scale.h"

#include "audio/vector_math.h"
#include "engine/game_object.h"

namespace cs {

void AudioSyncScale::Register(TypeBuilder<AudioSyncScale>& type) {
  RegisterTuning(type);
  type.Field("beatScale", &AudioSyncScale::beatScale)
      .Field("restScale", &AudioSyncScale::restScale)
      .RoutineMethod("RunScalePulse", &AudioSyncScale::RunScalePulse);
}

void AudioSyncScale::OnUpdate() {
  AudioSyncer::OnUpdate();
  if (pulseActive) return;
  Vec3& scale = gameObject().rect().localScale;
  scale = LerpClamped(scale, restScale, restSmoothTime * DeltaTime());
}

void AudioSyncScale::OnBeat() {
  AudioSyncer::OnBeat();
  StopRoutine("RunScalePulse");
  StartRoutine("RunScalePulse", beatScale);
}

Routine AudioSyncScale::RunScalePulse(Vec3 _target) {
  Vec3 _curr = gameObject().rect().localScale;
  const Vec3 _initial = _curr;
  float _timer = 0;
  while (!NearlyEqual(_curr, _target)) {
    // With timeToBeat 0.5 and 0.25 seconds elapsed, progress is 0.5 and the scale is halfway from
    // its start.
    _curr = LerpClamped(_initial, _target, PulseProgress(_timer));
    _timer += DeltaTime();
    gameObject().rect().localScale = _curr;
    co_await NextFrame{};
  }
  pulseActive = false;
}

}  // namespace cs
