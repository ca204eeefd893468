// An audio source as a scene object's control (the source itself is in base/audio_source.h,
// since the audio service plays it).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/audio_source.h"
#include "engine/control_traits.h"

namespace cs {

template <>
struct ControlTraits<AudioSource> {
  static constexpr std::string_view key = "audioSource";
  static constexpr std::string_view noun = "audio source";
  static constexpr std::array<std::string_view, 4> keys{"clip", "volume", "loop", "playOnAwake"};
  static void Read(AudioSource& source, const ControlReader& in) {
    in.Read("volume", source.volume);
    in.Read("loop", source.loop);
    in.Read("playOnAwake", source.playOnAwake);
    if (in.Has("clip")) in.At("clip").ReadClip(source.clip);
  }
  // What it plays is in the trace, not the dump.
  static void Dump(const AudioSource&, std::string&) {}
};

}  // namespace cs
