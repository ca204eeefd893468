/*
 * Packs a caller into a link and reads one back. The link is a version prefix, the caller's data
 * as base64url JSON and, if there is a picture, a dot and the JPEG in base64url. CallerLink writes
 * this form, and ParseCallerLink checks the length and hands over to Read, whose helpers throw a
 * Fault at the first thing they refuse. A field added to DataOf must also be added to the names
 * Read accepts, or the app refuses its own links.
 */
#include "caller/caller_link.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <tuple>

#include "base/base64url.h"
#include "platform/media_limits.h"

namespace cs {

namespace {

using nlohmann::json;

// Kept apart from the full version prefix so that a card of another version is still recognised as
// a card and gets its own message.
constexpr std::string_view kCard = "card=";
constexpr std::string_view kVersion = "card=v1.";
constexpr std::string_view kRefused = "This caller card cannot be opened: ";

// Does not leave this file: ParseCallerLink catches it and puts `what` after the opening words of
// `kRefused`, so each text has to continue that sentence.
struct Fault {
  std::string what;
};

// Refuses `object` when it has a member other than `known`.
void OnlyKnown(const json& object, std::initializer_list<std::string_view> known,
               const char* what) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      throw Fault{std::string(what) + " has a part CallStage does not know."};
    }
  }
}

std::string Text(const json& object, const char* name, std::size_t maxCharacters,
                 const std::string& fallback) {
  // An absent member takes the fallback, but a present one of the wrong type is refused. The limit
  // counts characters, not bytes, so accented text is not cut short.
  const auto it = object.find(name);
  if (it == object.end()) return fallback;
  if (!it->is_string()) throw Fault{std::string("its ") + name + " is not a text."};
  std::string text = it->get<std::string>();
  if (CharacterCount(text) > maxCharacters) {
    throw Fault{std::string("its ") + name + " is longer than " + std::to_string(maxCharacters) +
                " characters."};
  }
  return text;
}

// The width and height in a JPEG's frame header; false when no frame header comes before the
// picture data or the end.
bool JpegSize(std::string_view jpeg, int& width, int& height) {
  // Through an unsigned type, since a plain char may be negative and would not compare equal to
  // 0xFF.
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(jpeg[at]); };
  std::size_t at = 2;  // after the start-of-image marker
  // Walks from marker to marker. Four bytes are the marker and its length, the least that must be
  // there to read on.
  while (at + 4 <= jpeg.size()) {
    if (byte(at) != 0xFF) return false;
    const std::uint8_t marker = byte(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // the data or the end, and no frame
    const std::size_t length = (std::size_t{byte(at + 2)} << 8) | byte(at + 3);
    // The start-of-frame markers, which share one layout. C4, C8 and CC lie in the same range but
    // do not start a frame.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The height and width lie at offsets 5 to 8 from the marker, so nine bytes must be present,
      // and a length of 7 is the least that covers them.
      if (length < 7 || at + 9 > jpeg.size()) return false;
      height = (byte(at + 5) << 8) | byte(at + 6);
      width = (byte(at + 7) << 8) | byte(at + 8);
      return true;
    }
    // The length counts its own two bytes but not the marker's two. A smaller value cannot be
    // right; a length of 16 moves on by 18.
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}

std::string Picture(std::string_view encoded, int& width, int& height) {
  // Checked before decoding: the text of a picture within the limit is no longer than this.
  if (encoded.size() > (media::kMaxLinkPictureBytes * 4 + 2) / 3) {
    throw Fault{"its picture is larger than " + std::to_string(media::kMaxLinkPictureBytes) +
                " bytes."};
  }
  std::optional<std::string> jpeg = DecodeBase64Url(encoded);
  if (!jpeg) throw Fault{"its picture is damaged (the link was cut or changed)."};
  const char* kind = media::KindOf(*jpeg, media::kPhotoSignatures);
  if (kind == nullptr || std::string_view(kind) != "JPEG") {
    throw Fault{"its picture is not a JPEG."};
  }
  if (!JpegSize(*jpeg, width, height) || width == 0 || height == 0) {
    throw Fault{"its picture cannot be read."};
  }
  // The sides come from the header alone, so an oversized picture is refused without its pixels
  // being decoded.
  if (std::max(width, height) > media::kMaxLinkPictureSide) {
    throw Fault{"its picture is larger than " + std::to_string(media::kMaxLinkPictureSide) +
                " pixels a side."};
  }
  return std::move(*jpeg);
}

CallerTalk Talk(const json& value) {
  if (!value.is_object()) throw Fault{"its script is not readable."};
  OnlyKnown(value, {"voice", "rate", "pitch", "captions", "lines"}, "its voice");
  // Member names are checked here, while types and values are left to TalkFromJson. A recording is
  // not among a line's known names, so a link cannot point to media stored on this phone.
  if (const auto lines = value.find("lines"); lines != value.end() && lines->is_array()) {
    for (const json& line : *lines) {
      if (line.is_object()) OnlyKnown(line, {"text", "next", "seconds"}, "a line of its script");
    }
  }
  std::string problem;
  std::optional<CallerTalk> talk = TalkFromJson(value, problem);
  if (!talk) throw Fault{"its script is not one CallStage can play (" + problem + ")."};
  return std::move(*talk);
}

SharedCaller Read(std::string_view link) {
  if (!link.starts_with(kVersion)) {
    // `card=vN.` of another version N: a later app's card.
    const std::string_view version = link.substr(std::min(link.size(), kCard.size()));
    // Tells a newer card from a damaged one. `card=v2.` gives "v2." with the dot at 2 and digits
    // before it: newer. `card=v.` has its dot at 1, and `card=v1` has none: both count as damaged.
    const auto dot = version.find('.');
    const bool versioned = version.starts_with('v') && dot != std::string_view::npos && dot > 1 &&
                           std::all_of(version.begin() + 1, version.begin() + dot,
                                       [](char c) { return c >= '0' && c <= '9'; });
    throw Fault{versioned ? "it was made by a newer CallStage."
                          : "it is damaged (the link was cut or changed)."};
  }
  std::string_view rest = link.substr(kVersion.size());
  const auto dot = rest.find('.');
  SharedCaller shared;
  // The dot is not a base64url character, so the first one ends the data. Without it there is no
  // picture, and the `substr(0, dot)` below takes all the rest.
  if (dot != std::string_view::npos) {
    shared.picture = Picture(rest.substr(dot + 1), shared.pictureWidth, shared.pictureHeight);
  }
  std::optional<std::string> data = DecodeBase64Url(rest.substr(0, dot));
  // Parsing without exceptions gives a discarded value on bad JSON, and failed decoding gives
  // null. Neither is an object, so the next check refuses both.
  const json object = data ? json::parse(std::string_view(*data), nullptr, false) : json();
  if (!object.is_object()) throw Fault{"it is damaged (the link was cut or changed)."};
  OnlyKnown(object, {"name", "avatar", "message", "reply", "talk", "call"}, "it");

  CallerProfile& profile = shared.profile;
  const CallerProfile defaults;
  const auto name = object.find("name");
  if (name == object.end() || !name->is_string()) throw Fault{"it has no caller's name."};
  profile.name = name->get<std::string>();
  // NameProblem decides whether the name is refused; the length test just chooses the wording that
  // fits after `kRefused`.
  if (auto problem = NameProblem(profile.name)) {
    throw Fault{CharacterCount(profile.name) > CallerProfile::kMaxName
                    ? "its name is longer than 40 characters."
                    : "its name is empty."};
  }
  profile.message = Text(object, "message", CallerProfile::kMaxText, defaults.message);
  profile.reply = Text(object, "reply", CallerProfile::kMaxText, defaults.reply);
  if (const auto avatar = object.find("avatar"); avatar != object.end()) {
    // Compared as 64 bits before the conversion to int, so a huge number is refused and not cut
    // down to a valid index.
    if (!avatar->is_number_integer() || avatar->get<std::int64_t>() < 0 ||
        avatar->get<std::int64_t>() >= static_cast<std::int64_t>(kAvatars.size())) {
      throw Fault{"its picture is not one of the app's."};
    }
    profile.avatar = avatar->get<int>();
  }
  if (const auto talk = object.find("talk"); talk != object.end()) profile.talk = Talk(*talk);
  if (const auto call = object.find("call"); call != object.end()) {
    if (call->is_object()) OnlyKnown(*call, {"voice"}, "its call type");
    std::string problem;
    std::optional<CallStyle> style = CallStyleFromJson(*call, problem);
    if (!style) throw Fault{"its call type is not a video or a voice call."};
    profile.call = *style;
  }
  return shared;
}

std::string DataOf(const SharedCaller& shared) {
  const CallerProfile& p = shared.profile;
  json object{{"name", p.name},
              {"message", p.message},
              {"reply", p.reply},
              {"talk", TalkToJson(p.talk)},
              {"call", CallStyleToJson(p.call)}};
  // An index past the set goes out as 0, since Read would refuse the card otherwise.
  if (shared.picture.empty()) object["avatar"] = p.avatar < int(kAvatars.size()) ? p.avatar : 0;
  return EncodeBase64Url(object.dump());
}

}  // namespace

SharedCaller SharedCallerOf(const CallerProfile& profile) {
  SharedCaller shared;
  CallerProfile& p = shared.profile;
  // Copies the fields a card carries; everything else in the profile keeps its default. The
  // picture is not set here and is for the user of the result to add.
  std::tie(p.name, p.avatar, p.message, p.reply, p.talk, p.call) = std::tie(
      profile.name, profile.avatar, profile.message, profile.reply, profile.talk, profile.call);
  // Recorded lines stay on this phone: a card carries the words, which the voice says there.
  for (ScriptLine& line : p.talk.lines) line.recording = {};
  return shared;
}

bool IsCallerLink(std::string_view link) {
  return link.starts_with(kCard);
}

std::string CallerLink(const SharedCaller& shared) {
  std::string link = std::string(kVersion) + DataOf(shared);
  if (!shared.picture.empty()) link += "." + EncodeBase64Url(shared.picture);
  // An empty result means the caller does not fit in a link. Nothing is shortened to make it fit.
  return link.size() <= SharedCaller::kMaxLength ? link : std::string();
}

// How many bytes of JPEG still fit beside this caller's data, 0 when none do. The "-" merely makes
// the picture non-empty for DataOf, and the 1 is the dot. Four characters carry three bytes: 1000
// characters left give room for 750 bytes, which encode to exactly 1000.
std::size_t PictureRoom(const SharedCaller& shared) {
  // With a picture, the data leaves the avatar out.
  const std::size_t used =
      kVersion.size() + DataOf(SharedCaller{shared.profile, "-", 0, 0}).size() + 1;
  if (used >= SharedCaller::kMaxLength) return 0;
  return std::min(media::kMaxLinkPictureBytes, (SharedCaller::kMaxLength - used) * 3 / 4);
}

std::optional<SharedCaller> ParseCallerLink(std::string_view link, std::string& problem) {
  try {
    // Checked before anything is decoded or parsed, which bounds the work a link can cause.
    // `problem` is written on refusal and left alone otherwise.
    if (link.size() > SharedCaller::kMaxLength) {
      throw Fault{"it is longer than " + std::to_string(SharedCaller::kMaxLength) + " bytes."};
    }
    return Read(link);
  } catch (const Fault& fault) {
    problem = std::string(kRefused) + fault.what;
    return std::nullopt;
  }
}

}  // namespace cs
