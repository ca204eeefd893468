/*
 * Converts stored sounds to JSON and back. Reading checks the shape, then the key, then the
 * length, and the first fault ends it with a reason in `problem`.
 */
#include "caller/caller_sounds.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "base/names.h"
#include "platform/media_limits.h"

namespace cs {

nlohmann::json SoundToJson(const StoredSound& sound) {
  return {{"key", sound.key}, {"milliseconds", sound.milliseconds}};
}

std::optional<StoredSound> SoundFromJson(const nlohmann::json& value, const std::string& name,
                                         int maxSeconds, std::string& problem) {
  // A value that is not an object is treated like one without the members, so a single check below
  // covers both.
  const auto key = value.is_object() ? value.find("key") : value.end();
  const auto length = value.is_object() ? value.find("milliseconds") : value.end();
  if (key == value.end() || !key->is_string() || length == value.end() ||
      !length->is_number_integer()) {
    problem = "'" + name + "' is not a sound entry";
    return std::nullopt;
  }
  StoredSound sound{key->get<std::string>(), 0};
  // An empty key means no sound and skips the name check.
  if (!sound.key.empty() && (!IsPlainName(sound.key) || sound.key.size() > 128)) {
    problem = "'" + name + "' names no stored sound";
    return std::nullopt;
  }
  // Read as 64 bits so that a huge number is not cut down to a valid one before the check. With
  // `maxSeconds` 30, 30000 passes and 30001 is refused.
  const auto ms = length->get<std::int64_t>();
  if (ms < 0 || ms > maxSeconds * 1000) {
    problem = "'" + name + "' has no valid length";
    return std::nullopt;
  }
  sound.milliseconds = static_cast<int>(ms);
  return sound;
}

nlohmann::json CallerSoundsToJson(const CallerSounds& sounds) {
  return {{"ringtone", SoundToJson(sounds.ringtone)}};
}

std::optional<CallerSounds> CallerSoundsFromJson(const nlohmann::json& value,
                                                 std::string& problem) {
  if (!value.is_object()) {
    problem = "'sounds' is not an object";
    return std::nullopt;
  }
  CallerSounds sounds;
  // A missing ringtone keeps the default of none, while a faulty one refuses all the sounds.
  if (auto ringtone = value.find("ringtone"); ringtone != value.end()) {
    auto read = SoundFromJson(*ringtone, "sounds.ringtone", media::kMaxRingtoneSeconds, problem);
    if (!read) return std::nullopt;
    sounds.ringtone = std::move(*read);
  }
  return sounds;
}

}  // namespace cs
