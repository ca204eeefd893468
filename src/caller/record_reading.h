// What reading every stored record of the app shares: its size, its JSON, its version, and
// members that must be there. A fault throws RecordFault (caller_profile.h) with the reason.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "caller/caller_profile.h"

namespace cs {

// The JSON object of `record`, whose version is a whole number from 1 to `newest`.
nlohmann::json ParseRecord(std::string_view record, int newest);
// The member `name` of `object`.
const nlohmann::json& Member(const nlohmann::json& object, const char* name);

}  // namespace cs
