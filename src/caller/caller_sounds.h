// The caller's own sounds: a ringtone the user picked, kept with the caller as stored media
// (the rules it met are in platform/media_limits.h). The lines the user recorded are kept with
// the script's lines (caller_talk.h), as the same stored sounds.
//
// Kept in the caller's record as the object "sounds"; the object or any of its members absent
// gives the default (none), a member of the wrong type refuses the record.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace cs {

// A sound the storage keeps, with its length when it was checked.
struct StoredSound {
  std::string key;  // empty: none
  int milliseconds = 0;
  friend bool operator==(const StoredSound&, const StoredSound&) = default;
};

struct CallerSounds {
  StoredSound ringtone;  // the picked ringtone
  friend bool operator==(const CallerSounds&, const CallerSounds&) = default;
};

nlohmann::json SoundToJson(const StoredSound& sound);
// The sound `value` describes, at most `maxSeconds` long (`name` says where, for the reason); on
// a fault, nothing and the reason in `problem`.
std::optional<StoredSound> SoundFromJson(const nlohmann::json& value, const std::string& name,
                                         int maxSeconds, std::string& problem);

nlohmann::json CallerSoundsToJson(const CallerSounds& sounds);
std::optional<CallerSounds> CallerSoundsFromJson(const nlohmann::json& value, std::string& problem);

}  // namespace cs
