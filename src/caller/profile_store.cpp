/*
 * Keeps the callers in one stored record, read whole and written whole, with no copy held between
 * calls. Reading goes through LoadCallers, which turns a missing or unreadable record into the
 * default list and clears keys whose media is gone. A change is thus a load, an edit of the list
 * and a save, as in UseCaller.
 */
#include "caller/profile_store.h"

#include "engine/engine.h"
#include "platform/storage_service.h"

namespace cs {

namespace {

// Drops the media the storage no longer has from the callers, with one warning line: a caller
// then shows the default picture, or its picture in place of a missing video.
void ForgetMissingMedia(Engine& engine, CallerList& list) {
  StorageService& storage = engine.service<StorageService>();
  bool photo = false, video = false;
  for (Caller& caller : list.callers) {
    CallerProfile& profile = caller.profile;
    if (!profile.photo.key.empty() && !storage.HasMedia(profile.photo.key)) {
      photo = true;
      profile.photo = {};
      // An avatar of kAvatarCount, one past the last index, cannot stay once the photo is gone;
      // any other choice is left as it was.
      if (profile.avatar == static_cast<int>(CallerProfile::kAvatarCount)) profile.avatar = 0;
    }
    if (!profile.video.key.empty() && !storage.HasMedia(profile.video.key)) {
      video = true;
      profile.video = {};
    }
  }
  if (!photo && !video) return;
  engine.LogWarning(photo && video ? "The caller's stored photo and video are missing: the "
                                     "default picture is shown"
                    : photo        ? "The caller's stored photo is missing: the default picture "
                                     "is shown"
                                   : "The caller's stored video is missing: the caller's picture "
                                     "is shown");
}

}  // namespace

CallerList LoadCallers(Engine& engine) {
  const std::optional<std::string> record = engine.service<StorageService>().Read(kProfileKey);
  if (!record) {
    engine.LogWarning("No saved caller: the default caller is used");
    return CallerList{};
  }
  std::string problem;
  if (std::optional<CallerList> list = CallerListFromRecord(*record, problem)) {
    // Only the list in memory changes here: the record keeps the lost keys until the next save, so
    // each load until then warns again.
    ForgetMissingMedia(engine, *list);
    return *list;
  }
  engine.LogWarning("The saved caller cannot be read (" + problem +
                    "): the default caller is used");
  return CallerList{};
}

void SaveCallers(Engine& engine, const CallerList& list) {
  engine.service<StorageService>().Write(kProfileKey, CallerListToRecord(list), list.media());
}

CallerProfile LoadProfile(Engine& engine) {
  return LoadCallers(engine).LastUsed().profile;
}

bool UseCaller(Engine& engine, std::string_view id) {
  CallerList list = LoadCallers(engine);
  if (!list.Find(id)) return false;
  list.last = std::string(id);
  // The list has been through ForgetMissingMedia, so this write also makes its removals last.
  SaveCallers(engine, list);
  return true;
}

}  // namespace cs
