/*
 * Starts an object's source as it awakes and stops the sources of a whole subtree, through
 * whichever audio service the set holds at that moment.
 */
#include "engine/audio_autoplay.h"

#include "engine/game_object.h"
#include "engine/service_set.h"

namespace cs {

void AudioAutoplay::Awake(GameObject& object) const {
  AudioSource* source = object.Get<AudioSource>();
  if (source == nullptr || !source->playOnAwake) return;
  if (AudioService* audio = services_->Find<AudioService>()) {
    audio->Play(*source);
  } else {
    trace_->Warn("'" + object.Path() + "' plays on awake, but no audio service is provided here");
  }
}

void AudioAutoplay::Silence(GameObject& object) const {
  // A source that never started needs no service to stay silent.
  if (AudioSource* source = object.Get<AudioSource>(); source && source->playing) {
    if (AudioService* audio = services_->Find<AudioService>()) audio->Stop(*source);
  }
  // Descends even where this object has no source, since a child may have one playing.
  for (const auto& child : object.children()) Silence(*child);
}

}  // namespace cs
