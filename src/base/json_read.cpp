/*
 * Checks hand-written JSON values before they are used. The colour reader goes through the float
 * reader, so a wrong type or an oversized number is reported before the 0 to 1 check.
 */
#include "base/json_read.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/read_error.h"

namespace cs {

const std::string* FirstUnknownKey(const nlohmann::json& object,
                                   std::span<const std::string_view> allowed) {
  // A null result does not prove that the value is an object; callers that need one must check the
  // type themselves.
  if (!object.is_object()) return nullptr;
  for (auto it = object.begin(); it != object.end(); ++it) {
    // The pointer refers to the key inside `object`, so it must not outlive it.
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) return &it.key();
  }
  return nullptr;
}

float ReadJsonFloat(const nlohmann::json& value, std::string_view what) {
  if (!value.is_number()) throw ReadError("expected " + std::string(what));
  const double number = value.get<double>();
  // Tested as a double, before narrowing: 1e39 is refused here. The negated form refuses NaN as
  // well.
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
    throw ReadError("the number " + value.dump() + " is beyond the range of a float");
  }
  return static_cast<float>(number);
}

float ReadJsonColourChannel(const nlohmann::json& value, std::string_view what) {
  const float channel = ReadJsonFloat(value, what);
  if (!(channel >= 0 && channel <= 1)) {
    throw ReadError("a colour channel is from 0 to 1, not " + value.dump());
  }
  return channel;
}

}  // namespace cs
