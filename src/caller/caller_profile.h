// The caller profile: who calls, with what picture and ringtone, what they say, and when.
//
// Kept as a JSON object, one caller of the stored record (caller_list.h). An object is read
// whole or not at all: any fault (a field of the wrong type or out of range) gives no profile
// and a reason, never a profile with some fields taken and others not.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "caller/call_style.h"
#include "caller/caller_sounds.h"
#include "caller/caller_talk.h"

namespace cs {

// A photo or video the storage keeps, with the size it had when picked.
struct StoredMedia {
  std::string key;  // empty: none
  int width = 0, height = 0;
  friend bool operator==(const StoredMedia&, const StoredMedia&) = default;
};

struct CallerProfile {
  static constexpr std::size_t kMaxName = 40;   // characters
  static constexpr std::size_t kMaxText = 200;  // characters, message and reply

  std::string name = "Alex Morgan";
  int avatar = 0;     // index into kAvatars; kAvatars.size() means the photo
  StoredMedia photo;  // the picked photo, kept while another picture is chosen
  StoredMedia video;  // optional live picture
  int ringtone = 0;   // index into kRingtones; kRingtones.size() means the caller's own
  std::string message = DefaultMessage(CallStyle{});
  std::string reply = "I got the job! Let's celebrate tonight!";
  int delay = 0;        // index into kDelays
  CallerTalk talk;      // the voice and the script
  CallStyle call;       // a video or a voice call
  CallerSounds sounds;  // the caller's own ringtone

  // The message as the call says it: a default written for the other call type gives way to
  // this call type's own; the user's own words stay as they are.
  std::string callMessage() const;

  bool usesPhoto() const { return avatar == static_cast<int>(kAvatarCount) && !photo.key.empty(); }
  bool usesOwnRingtone() const;
  // The storage keys of the media the profile names.
  std::vector<std::string> media() const;

  static constexpr std::size_t kAvatarCount = 3;
  friend bool operator==(const CallerProfile&, const CallerProfile&) = default;
};

struct Avatar {
  const char* sprite;  // picture asset
  const char* label;
};
inline constexpr std::array<Avatar, CallerProfile::kAvatarCount> kAvatars{{
    {"caller", "Smile"},
    {"caller-2", "Sunny"},
    {"caller-3", "Night"},
}};

// A built-in ringtone and the rhythm the phone vibrates in while it rings.
struct Ringtone {
  const char* clip;
  const char* label;
  std::array<int, 4> vibration;  // milliseconds on, off, on, off: one ring
};
inline constexpr std::array<Ringtone, 3> kRingtones{{
    {"ringtone", "Classic", {400, 200, 400, 2000}},
    {"ringtone-chime", "Chime", {200, 100, 200, 2500}},
    {"ringtone-pulse", "Pulse", {800, 400, 800, 1000}},
}};

// The ringtone choice that is the caller's own sound.
inline constexpr int kOwnRingtone = static_cast<int>(kRingtones.size());
// The built-in ringtone the caller rings with: the one chosen, else Classic, whose rhythm the
// phone vibrates in for the caller's own sound, and which rings should that sound be gone.
const Ringtone& BuiltInRingtone(const CallerProfile& profile);

struct Delay {
  int seconds;
  const char* label;
};
inline constexpr std::array<Delay, 6> kDelays{
    {{0, "Now"}, {5, "5 s"}, {10, "10 s"}, {30, "30 s"}, {60, "1 min"}, {300, "5 min"}}};

// The number of characters (code points) of UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// `text` with every byte that is not part of a UTF-8 character replaced by U+FFFD.
std::string ValidText(std::string_view text);

// Whether UTF-8 `text` holds a character that shows: not only spaces, line breaks, control
// characters, zero-width or direction marks.
bool HasVisibleCharacter(std::string_view text);

// Why a name cannot be the caller's, for the user; nothing when it can. A name that shows
// nothing counts as empty.
std::optional<std::string> NameProblem(std::string_view name);

// A fault in a stored record, for the warning that says why it cannot be read.
struct RecordFault {
  std::string what;
};

// The profile as the fields of a JSON object.
void ProfileToJson(const CallerProfile& profile, nlohmann::json& object);
// The profile the fields of `object` hold; throws RecordFault on any fault.
CallerProfile ProfileFromJson(const nlohmann::json& object);

}  // namespace cs
