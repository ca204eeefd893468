// The callers a new one starts from: a name, a picture, a ringtone and what they say, for the
// usual reasons to be called away.
#pragma once

#include <array>

#include "caller/caller_profile.h"

namespace cs {

struct CallerPreset {
  const char* name;
  int avatar;    // into kAvatars
  int ringtone;  // into kRingtones
  const char* message;
  const char* reply;
};

inline constexpr std::array<CallerPreset, 4> kCallerPresets{{
    {"Mom", 1, 1, "Hi sweetie, do you have a minute? It's important.",
     "Grandpa is home from the hospital and asking for you!"},
    {"The boss", 2, 0, "Sorry to call so late. Can you talk? Something came up.",
     "The client moved the meeting to tomorrow at 8. I need you there."},
    {"Sam", 0, 2, "Hey! Are you busy? I'm right outside!", "I got us tickets for tonight!"},
    {"Delivery", 2, 0, "Hello, I'm at your door with a parcel that needs a signature.",
     "I can wait two minutes, then it goes back to the depot."},
}};

// The profile a new caller from `preset` starts with.
inline CallerProfile PresetProfile(const CallerPreset& preset) {
  CallerProfile profile;
  profile.name = preset.name;
  profile.avatar = preset.avatar;
  profile.ringtone = preset.ringtone;
  profile.message = preset.message;
  profile.reply = preset.reply;
  return profile;
}

}  // namespace cs
