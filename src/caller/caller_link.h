// A caller shared as a link: the part of the app's address after `#`,
//
//     card=v1.DATA           or    card=v1.DATA.PICTURE
//
// where DATA is the base64url (base/base64url.h) of a JSON object holding the caller's "name",
// "message" and "reply", "talk" (voice, rate, pitch, captions and script lines, as the stored
// record keeps them: caller_talk.h), "call" (a video or a voice call: call_style.h) and, when
// there is no picture, "avatar" (an index into kAvatars); and PICTURE the base64url of a small
// JPEG (media_limits.h, kMaxLinkPicture…). Nothing else of the caller travels: no video, no
// ringtone, no recordings, no delay. The whole part after `#` is at most kMaxLength bytes, so
// the link works in messaging apps and share targets.
//
// A link is outside input: a card is read by these rules alone. Every member is checked as the
// set-up checks what the user enters (lengths, types, the script's step kinds); a member it does
// not know refuses the card; the picture's size in bytes is checked before it is decoded from
// the text, its signature and its pixels (read from the JPEG's frame header) before anything
// decodes the picture. The reason for a refusal never repeats the link's own text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "caller/caller_profile.h"

namespace cs {

struct SharedCaller {
  static constexpr std::size_t kMaxLength = 7680;  // bytes after `#`, 8 KB with an address

  // The caller as the card carries it: name, avatar, message, reply, talk and call; the rest
  // of a profile is its default.
  CallerProfile profile;
  std::string picture;                      // JPEG bytes; empty: the avatar shows
  int pictureWidth = 0, pictureHeight = 0;  // as the JPEG's frame header gives them, when read
  friend bool operator==(const SharedCaller&, const SharedCaller&) = default;
};

// What a card carries of `profile`, without a picture (the backend makes that).
SharedCaller SharedCallerOf(const CallerProfile& profile);

// Whether `link` is meant as a card (it begins `card=`), readable or not.
bool IsCallerLink(std::string_view link);

// The link of `shared`; empty when it would be longer than kMaxLength.
std::string CallerLink(const SharedCaller& shared);

// The most bytes of JPEG that fit in the link beside the rest of `shared` (its own picture
// left out), at most media::kMaxLinkPictureBytes; 0 when none fit.
std::size_t PictureRoom(const SharedCaller& shared);

// The caller `link` carries; nothing when it is malformed, and why (for the user) in `problem`.
std::optional<SharedCaller> ParseCallerLink(std::string_view link, std::string& problem);

}  // namespace cs
