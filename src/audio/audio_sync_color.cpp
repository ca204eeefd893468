/*
 * Turns beats into colour pulses on an image. The base step detects a beat and sets pulseActive,
 * which holds off the easing to rest until the coroutine reaches its colour and clears the flag.
 */
#include "audio/audio_sync_color.h"

#include "audio/vector_math.h"
#include "engine/game_object.h"

namespace cs {

void AudioSyncColor::Register(TypeBuilder<AudioSyncColor>& type) {
  RegisterTuning(type);
  type.Field("beatColors", &AudioSyncColor::beatColors)
      .Field("restColor", &AudioSyncColor::restColor)
      .RoutineMethod("RunColorPulse", &AudioSyncColor::RunColorPulse);
}

void AudioSyncColor::Start() {
  targetImage.Set(gameObject().Get<Image>(), &gameObject());
}

void AudioSyncColor::OnUpdate() {
  AudioSyncer::OnUpdate();
  if (pulseActive) return;
  Rgba& color = targetImage->color;
  color = LerpClamped(color, restColor, restSmoothTime * DeltaTime());
}

void AudioSyncColor::OnBeat() {
  AudioSyncer::OnBeat();
  const Rgba color = PickBeatColor();
  // Two pulses running at once would both write the image colour, so the old one stops first; the
  // new one starts from whatever colour it left.
  StopRoutine("RunColorPulse");
  StartRoutine("RunColorPulse", color);
}

Rgba AudioSyncColor::PickBeatColor() {
  if (beatColors.empty()) return Rgba{1, 1, 1, 1};
  const int index = engine().random().Range(0, static_cast<int>(beatColors.size()));
  return beatColors[static_cast<std::size_t>(index)];
}

Routine AudioSyncColor::RunColorPulse(Rgba _target) {
  Rgba _curr = targetImage->color;
  const Rgba _initial = _curr;
  float _timer = 0;
  while (!NearlyEqual(_curr, _target)) {
    _curr = LerpClamped(_initial, _target, PulseProgress(_timer));
    // Advances after the blend, so the first pass uses an elapsed time of 0.
    _timer += DeltaTime();
    targetImage->color = _curr;
    co_await NextFrame{};
  }
  pulseActive = false;
}

}  // namespace cs
