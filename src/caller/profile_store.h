// Reads and writes the callers (caller_list.h) through the storage service.
#pragma once

#include <string_view>

#include "caller/caller_list.h"

namespace cs {

class Engine;

inline constexpr const char* kProfileKey = "caller-profile";

// The stored callers; the default list and one warning line when it is missing or unreadable.
// A record of the app's earlier version (one caller) is read as a list of that caller, and
// kept as it is until the list is next written. Media the callers name that the storage no
// longer has is dropped from them, with one warning line.
CallerList LoadCallers(Engine& engine);
// Writes the list whole, with the media of every caller (a refusal is raised by the storage's
// `failed` event).
void SaveCallers(Engine& engine, const CallerList& list);

// The caller used last, as LoadCallers gives it.
CallerProfile LoadProfile(Engine& engine);

// Makes the stored caller whose id is `id` the one used last (and writes the list), so the
// next call is theirs. False, and nothing written, when no caller has that id.
bool UseCaller(Engine& engine, std::string_view id);

}  // namespace cs
