// What plays clips: a scene object's audio source, as the audio service starts and stops it.
#pragma once

#include <memory>
#include <string>

#include "base/audio_clip.h"

namespace cs {

// Plays clips. A looping source with playOnAwake starts when its object is first active.
struct AudioSource {
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool playing = false;  // started (Play or PlayOneShot) and not stopped since
  std::string started;   // the clip it last started (its own or a one-shot's), for the trace
};

}  // namespace cs
