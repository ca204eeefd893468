// What the user is told when the caller cannot be saved. Every backend refuses a write with
// these texts; the page only says which of them applies.
#pragma once

#include <string>
#include <string_view>

namespace cs::storage_texts {

// The device's storage is full.
inline constexpr const char* kFull =
    "There is no room left to save the caller; the previous one is kept.";

// The record names a picked file that is no longer held.
inline std::string MediaGone(std::string_view media) {
  return "The picked file '" + std::string(media) +
         "' is no longer here; the previous caller is kept.";
}

// The folder `folder` (quoted) cannot be written to.
inline std::string ReadOnly(std::string_view folder) {
  return "The caller cannot be saved: the folder " + std::string(folder) +
         " is read-only; the previous one is kept.";
}

// Something not the store's own (a folder, a link, a file) stands at `path` (quoted), where
// the store keeps or writes its own files.
inline std::string InTheWay(std::string_view path) {
  return "The caller cannot be saved: " + std::string(path) +
         " is in the way of the app's own files; the previous one is kept.";
}

// The storage refused the write for another reason, `why` as the device names it.
inline std::string Refused(std::string_view why) {
  return "The caller could not be saved (" + std::string(why.empty() ? "unknown error" : why) +
         "); the previous one is kept.";
}

}  // namespace cs::storage_texts
