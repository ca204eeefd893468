// A caller who came with a link and is not kept: the call rings with them until the menu shows
// again, and nothing of them is stored unless the user saves them (then they are one of the
// callers like any other).
//
// Held among the engine's settings for the scenes between, never in the storage. Its picture,
// when it has one, is media the storage holds unnamed, dropped unless a record names it.
#pragma once

#include <optional>
#include <string_view>

#include "caller/caller_profile.h"

namespace cs {

class Engine;

inline constexpr std::string_view kGuestCallerSetting = "caller.guest";

// Makes `profile` the caller the next calls ring with.
void HoldGuestCaller(Engine& engine, const CallerProfile& profile);
// The caller held; nothing when there is none.
std::optional<CallerProfile> GuestCaller(Engine& engine);
// Lets the caller held go: calls ring with the stored caller used last again.
void DropGuestCaller(Engine& engine);

}  // namespace cs
