#include "caller/profile_store.h"

#include "engine/engine.h"
#include "platform/storage_service.h"

namespace cs {

namespace {

// Drops the media the storage no longer has from `profile`, with one warning line: the
// caller then shows the default picture, or its picture in place of a missing video.
void ForgetMissingMedia(Engine& engine, CallerProfile& profile) {
  StorageService& storage = engine.service<StorageService>();
  const bool photo = !profile.photo.key.empty() && !storage.HasMedia(profile.photo.key);
  const bool video = !profile.video.key.empty() && !storage.HasMedia(profile.video.key);
  if (!photo && !video) return;
  if (photo) {
    profile.photo = {};
    if (profile.avatar == static_cast<int>(CallerProfile::kAvatarCount)) profile.avatar = 0;
  }
  if (video) profile.video = {};
  engine.LogWarning(photo && video ? "The caller's stored photo and video are missing: the "
                                     "default picture is shown"
                    : photo        ? "The caller's stored photo is missing: the default picture "
                                     "is shown"
                                   : "The caller's stored video is missing: the caller's picture "
                                     "is shown");
}

}  // namespace

CallerProfile LoadProfile(Engine& engine) {
  const std::optional<std::string> record = engine.service<StorageService>().Read(kProfileKey);
  if (!record) {
    engine.LogWarning("No saved caller: the default caller is used");
    return CallerProfile{};
  }
  std::string problem;
  if (std::optional<CallerProfile> profile = ProfileFromRecord(*record, problem)) {
    ForgetMissingMedia(engine, *profile);
    return *profile;
  }
  engine.LogWarning("The saved caller cannot be read (" + problem +
                    "): the default caller is used");
  return CallerProfile{};
}

void SaveProfile(Engine& engine, const CallerProfile& profile) {
  engine.service<StorageService>().Write(kProfileKey, ProfileToRecord(profile), profile.media());
}

}  // namespace cs
