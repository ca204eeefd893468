/*
 * Keeps the recent calls as one record under a single storage key. A missing or unreadable record
 * loads as an empty list with a warning, so callers need no error path.
 */
#include "caller/recents_store.h"

#include "engine/engine.h"
#include "platform/storage_service.h"

namespace cs {

RecentCalls LoadRecents(Engine& engine) {
  const std::optional<std::string> record = engine.service<StorageService>().Read(kRecentsKey);
  if (!record) {
    engine.LogWarning("No saved recent calls: the list starts empty");
    return {};
  }
  std::string problem;
  if (std::optional<RecentCalls> recents = RecentCallsFromRecord(*record, problem)) {
    return *recents;
  }
  engine.LogWarning("The saved recent calls cannot be read (" + problem +
                    "): the list starts empty");
  return {};
}

void SaveRecents(Engine& engine, const RecentCalls& recents) {
  engine.service<StorageService>().Write(kRecentsKey, RecentCallsToRecord(recents), {});
}

void LogRecentCall(Engine& engine, RecentCall call) {
  // Adding rewrites the whole record; after an unreadable one, the new record holds just this
  // call.
  RecentCalls recents = LoadRecents(engine);
  recents.Add(std::move(call));
  SaveRecents(engine, recents);
}

}  // namespace cs
