// Checks shared by every reader of hand-written JSON (scenes, field values, configuration).
#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

namespace cs {

// The first key of a JSON object that is not among `allowed`, or nullptr when all are.
const std::string* FirstUnknownKey(const nlohmann::json& object,
                                   std::span<const std::string_view> allowed);
inline const std::string* FirstUnknownKey(const nlohmann::json& object,
                                          std::initializer_list<std::string_view> allowed) {
  return FirstUnknownKey(object, std::span(allowed.begin(), allowed.size()));
}

// The float a JSON number holds. Raises ReadError for a value that is not a number
// ("expected " + `what`) or one beyond a float's range (which would become infinity).
float ReadJsonFloat(const nlohmann::json& value, std::string_view what);
// A colour channel: a float from 0 to 1.
float ReadJsonColourChannel(const nlohmann::json& value, std::string_view what);

}  // namespace cs
