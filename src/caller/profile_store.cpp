#include "caller/profile_store.h"

#include "engine/engine.h"
#include "platform/storage_service.h"

namespace cs {

CallerProfile LoadProfile(Engine& engine) {
  const std::optional<std::string> record = engine.service<StorageService>().Read(kProfileKey);
  if (!record) {
    engine.LogWarning("No saved caller: the default caller is used");
    return CallerProfile{};
  }
  std::string problem;
  if (std::optional<CallerProfile> profile = ProfileFromRecord(*record, problem)) return *profile;
  engine.LogWarning("The saved caller cannot be read (" + problem +
                    "): the default caller is used");
  return CallerProfile{};
}

void SaveProfile(Engine& engine, const CallerProfile& profile) {
  engine.service<StorageService>().Write(kProfileKey, ProfileToRecord(profile), profile.media());
}

}  // namespace cs
