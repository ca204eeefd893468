// Reads and writes the recent calls (recent_calls.h) through the storage service.
#pragma once

#include "caller/recent_calls.h"

namespace cs {

class Engine;

inline constexpr const char* kRecentsKey = "recent-calls";

// The stored recent calls; none and one warning line when they are missing or unreadable.
RecentCalls LoadRecents(Engine& engine);
// Writes the calls whole (a refusal is raised by the storage's `failed` event).
void SaveRecents(Engine& engine, const RecentCalls& recents);
// Puts `call` first in the stored recent calls.
void LogRecentCall(Engine& engine, RecentCall call);

}  // namespace cs
