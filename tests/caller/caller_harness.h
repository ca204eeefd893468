// The app's caller scenes for the caller's component tests: a stored caller, the scene loaded
// and its first frame run.
#pragma once

#include <algorithm>
#include <string>

#include "caller/call_connect.h"
#include "caller/caller_list.h"
#include "caller/profile_store.h"
#include "platform/storage_service.h"
#include "support/test_app.h"

namespace cs::testing {

// A record of the list of one caller, `profile`.
inline std::string RecordOf(const CallerProfile& profile) {
  CallerList list;
  list.callers.front().profile = profile;
  return CallerListToRecord(list);
}

// The caller used last in `record`; nothing (and the reason in `problem`) when it cannot be read.
inline std::optional<CallerProfile> LastUsedOf(std::string_view record, std::string& problem) {
  std::optional<CallerList> list = CallerListFromRecord(record, problem);
  if (!list) return std::nullopt;
  return list->LastUsed().profile;
}

inline constexpr const char* kPanel = "Canvas/CallAnsweredPanel";
inline constexpr const char* kLook = "Canvas/CallAnsweredPanel/CallerFrame/CallerLook";

// Answers the ringing call and runs the frames of its connecting screen: the call shows.
inline void AnswerCall(TestApp& app) {
  app.engine().Press(app.Object("Canvas/Incoming/Answer"));
  app.Frames(static_cast<int>(CallConnect::kConnectSeconds * 60) + 2);
}

struct CallerHarness {
  // Stores `profile` (unless none) with the media it names (their keys become the keys the
  // storage gives them), then loads `scene` and runs its first frame.
  explicit CallerHarness(const char* scene, CallerProfile* profile = nullptr) {
    if (profile) {
      for (StoredMedia* media : {&profile->photo, &profile->video}) {
        if (!media->key.empty()) media->key = app.backend().headlessStorage().AddPicked(media->key);
      }
      app.engine().service<StorageService>().Write(kProfileKey, RecordOf(*profile),
                                                   profile->media());
    }
    app.LoadAppScene(scene);
    app.Frames(1);
  }
  std::size_t Lines(const std::string& line) const {
    const auto lines = app.Lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }
  std::string Stored() {
    return app.engine().service<StorageService>().Read(kProfileKey).value_or("");
  }
  TestApp app;
};

}  // namespace cs::testing
