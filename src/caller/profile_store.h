// Reads and writes the caller profile through the storage service.
#pragma once

#include "caller/caller_profile.h"

namespace cs {

class Engine;

inline constexpr const char* kProfileKey = "caller-profile";

// The stored profile; the defaults and one warning line when it is missing or unreadable.
// Media it names that the storage no longer has is dropped from it, with one warning line.
CallerProfile LoadProfile(Engine& engine);
// Writes the profile whole (a refusal is raised by the storage's `failed` event).
void SaveProfile(Engine& engine, const CallerProfile& profile);

}  // namespace cs
