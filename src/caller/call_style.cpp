/*
 * Maps the voice flag to its texts, its scene name and its JSON form.
 */
#include "caller/call_style.h"

#include <nlohmann/json.hpp>

namespace cs {

const char* IncomingText(const CallStyle& style) {
  return style.voice ? "Incoming voice call" : "Incoming video call";
}

const char* CallScene(const CallStyle& style) {
  return style.voice ? "voicecall" : "call";
}

const char* DefaultMessage(const CallStyle& style) {
  return style.voice ? "Hey! Can you hear me? I have big news…"
                     : "Hey! Can you see me? I have big news…";
}

nlohmann::json CallStyleToJson(const CallStyle& style) {
  return {{"voice", style.voice}};
}

std::optional<CallStyle> CallStyleFromJson(const nlohmann::json& value, std::string& problem) {
  if (!value.is_object()) {
    problem = "'call' is not an object";
    return std::nullopt;
  }
  CallStyle style;
  // An absent member keeps the default, so `{}` is a video call, while `{"voice": 1}` is refused
  // rather than converted. Unknown members pass here; a reader that must refuse them checks first,
  // as the caller link does.
  if (auto voice = value.find("voice"); voice != value.end()) {
    if (!voice->is_boolean()) {
      problem = "'call.voice' is not true or false";
      return std::nullopt;
    }
    style.voice = voice->get<bool>();
  }
  return style;
}

}  // namespace cs
