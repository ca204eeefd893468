// How a caller's call comes: as a video call (the caller's live picture, the user's camera in a
// corner) or as a voice call (the caller's picture, no camera, the phone's voice-call screen).
//
// Kept in the caller's record as the object "call"; the object or any of its members absent
// gives the default, a member of the wrong type refuses the record.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace cs {

struct CallStyle {
  bool voice = false;

  friend bool operator==(const CallStyle&, const CallStyle&) = default;
};

// "Incoming video call" or "Incoming voice call".
const char* IncomingText(const CallStyle& style);
// The scene the call is staged in.
const char* CallScene(const CallStyle& style);
// What a caller says first until the user writes their own words: asking whether they are seen
// in a video call, heard in a voice call.
const char* DefaultMessage(const CallStyle& style);

nlohmann::json CallStyleToJson(const CallStyle& style);
// The style `value` describes; on a fault, nothing and the reason in `problem`.
std::optional<CallStyle> CallStyleFromJson(const nlohmann::json& value, std::string& problem);

}  // namespace cs
