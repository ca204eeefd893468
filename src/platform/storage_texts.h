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

// The storage refused the write for another reason, `why` as the device names it.
inline std::string Refused(std::string_view why) {
  return "The caller could not be saved (" + std::string(why.empty() ? "unknown error" : why) +
         "); the previous one is kept.";
}

}  // namespace cs::storage_texts
