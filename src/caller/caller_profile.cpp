/*
 * Checks a caller's fields and converts them to and from JSON, with the text helpers those checks
 * need. Reading builds a fresh profile field by field and throws RecordFault at the first fault,
 * so the caller of ProfileFromJson never receives a half-filled one. Rules that tie two fields
 * together are tested last, once both are read. Lengths are counted in code points, not bytes.
 */
#include "caller/caller_profile.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "caller/record_reading.h"

namespace cs {

namespace {

using nlohmann::json;

// An empty key passes, as it stands for no media.
bool IsMediaKey(const std::string& key) {
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return key.size() <= 128;
}

std::string Text(const json& object, const char* name, std::size_t maxCharacters) {
  const json& value = Member(object, name);
  if (!value.is_string()) throw RecordFault{std::string("'") + name + "' is not a text"};
  std::string text = value.get<std::string>();
  if (CharacterCount(text) > maxCharacters)
    throw RecordFault{std::string("'") + name + "' is too long"};
  return text;
}

// Accepts 0 to count - 1. Avatars and ringtones pass one more than their table holds, because the
// extra index means the photo or the caller's own sound: with 3 avatars, 0 to 3 are valid. The
// value is compared as 64 bits before it is narrowed, so 4294967296 is refused instead of wrapping
// to 0.
int Index(const json& object, const char* name, std::size_t count) {
  const json& value = Member(object, name);
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
      value.get<std::int64_t>() >= static_cast<std::int64_t>(count)) {
    throw RecordFault{std::string("'") + name + "' is not one of the choices"};
  }
  return value.get<int>();
}

StoredMedia Media(const json& object, const char* name) {
  const json& value = Member(object, name);
  if (!value.is_object()) throw RecordFault{std::string("'") + name + "' is not a media entry"};
  StoredMedia media;
  media.key = Text(value, "key", 128);
  if (!IsMediaKey(media.key))
    throw RecordFault{std::string("'") + name + "' names no stored media"};
  for (auto [field, out] : {std::pair{"width", &media.width}, std::pair{"height", &media.height}}) {
    // Zero is a valid size: an entry without media is written with 0 by 0.
    const json& size = Member(value, field);
    if (!size.is_number_integer() || size.get<std::int64_t>() < 0 ||
        size.get<std::int64_t>() > 100000) {
      throw RecordFault{std::string("'") + name + "' has no valid " + field};
    }
    *out = size.get<int>();
  }
  return media;
}

json MediaJson(const StoredMedia& media) {
  return {{"key", media.key}, {"width", media.width}, {"height", media.height}};
}

}  // namespace

std::vector<std::string> CallerProfile::media() const {
  std::vector<std::string> keys;
  // Media is listed by its key, not by whether it is in use, so a photo kept behind a chosen
  // avatar still counts. Keys can repeat here; CallerList::media drops the repeats.
  for (const std::string* key : {&photo.key, &video.key, &sounds.ringtone.key}) {
    if (!key->empty()) keys.push_back(*key);
  }
  for (const ScriptLine& line : talk.lines) {
    if (!line.recording.key.empty()) keys.push_back(line.recording.key);
  }
  return keys;
}

std::string CallerProfile::callMessage() const {
  // CallStyle{!call.voice} is the other call type. On a voice call, a message still equal to the
  // video default is replaced by the voice default; one changed by even a character is kept.
  if (message == DefaultMessage(CallStyle{!call.voice})) return DefaultMessage(call);
  return message;
}

bool CallerProfile::usesOwnRingtone() const {
  return ringtone == kOwnRingtone && !sounds.ringtone.key.empty();
}

const Ringtone& BuiltInRingtone(const CallerProfile& profile) {
  // kOwnRingtone is one past the end of kRingtones, so it must not be used as an index.
  return profile.ringtone < kOwnRingtone ? kRingtones[profile.ringtone] : kRingtones[0];
}

namespace {

// Whether the code point shows as nothing: a space or line break, a control character, or a
// zero-width or direction mark.
bool IsInvisible(char32_t c) {
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x061C || c == 0x1680 ||
         c == 0x180E || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF;
}

}  // namespace

// Decodes one code point at a time and stops at the first that shows. The bytes E2 80 8B give 2,
// then 0x80, then 0x200B, which is invisible, so a text of only those counts as blank. A sequence
// cut off at the end is decoded from the bytes present, without reading past them.
bool HasVisibleCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // The lead byte gives the length; the mask on the next line then keeps its 5, 4 or 3 payload
    // bits for 2, 3 or 4 bytes.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
      c = (c << 6) | (static_cast<std::uint8_t>(text[at + i]) & 0x3F);
    }
    if (!IsInvisible(c)) return true;
    at += length;
  }
  return false;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so C3 A9 counts as one character.
  for (char c : text) count += (static_cast<std::uint8_t>(c) & 0xC0) != 0x80;
  return count;
}

std::string ValidText(std::string_view text) {
  // The replacement happens while dumping, where the default handler would throw on a bad byte;
  // parsing the result then undoes the quoting and escapes.
  const std::string dumped =
      json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
  // Read as a string_view, as all JSON is in the web module: one parser there, not two.
  return json::parse(std::string_view(dumped)).get<std::string>();
}

std::optional<std::string> NameProblem(std::string_view name) {
  if (!HasVisibleCharacter(name)) return "Enter the caller's name.";
  if (CharacterCount(name) > CallerProfile::kMaxName) {
    return "The name can be at most 40 characters.";
  }
  return std::nullopt;
}

// Adds to `object` without clearing it, so the id that CallerListToRecord put there stays.
void ProfileToJson(const CallerProfile& p, json& object) {
  object["name"] = p.name;
  object["avatar"] = p.avatar;
  object["photo"] = MediaJson(p.photo);
  object["video"] = MediaJson(p.video);
  object["ringtone"] = p.ringtone;
  object["message"] = p.message;
  object["reply"] = p.reply;
  object["delay"] = p.delay;
  object["talk"] = TalkToJson(p.talk);
  object["call"] = CallStyleToJson(p.call);
  object["sounds"] = CallerSoundsToJson(p.sounds);
}

CallerProfile ProfileFromJson(const json& object) {
  CallerProfile p;
  p.name = Text(object, "name", CallerProfile::kMaxName);
  // Text has already refused a name that is too long, so a problem here means nothing in it shows.
  if (NameProblem(p.name)) throw RecordFault{"'name' is empty"};
  p.avatar = Index(object, "avatar", CallerProfile::kAvatarCount + 1);
  p.photo = Media(object, "photo");
  p.video = Media(object, "video");
  p.ringtone = Index(object, "ringtone", kRingtones.size() + 1);
  p.message = Text(object, "message", CallerProfile::kMaxText);
  p.reply = Text(object, "reply", CallerProfile::kMaxText);
  p.delay = Index(object, "delay", kDelays.size());
  // "talk", "call" and "sounds" may be absent, and the profile then keeps its defaults for them.
  if (const auto talk = object.find("talk"); talk != object.end()) {
    std::string problem;
    std::optional<CallerTalk> read = TalkFromJson(*talk, problem);
    if (!read) throw RecordFault{problem};
    p.talk = std::move(*read);
  }
  if (auto call = object.find("call"); call != object.end()) {
    std::string problem;
    auto style = CallStyleFromJson(*call, problem);
    if (!style) throw RecordFault{problem};
    p.call = *style;
  }
  if (auto sounds = object.find("sounds"); sounds != object.end()) {
    std::string problem;
    auto read = CallerSoundsFromJson(*sounds, problem);
    if (!read) throw RecordFault{problem};
    p.sounds = std::move(*read);
  }
  // Index lets the photo through as a choice without knowing whether one is stored, so that is
  // tested here.
  if (p.avatar == static_cast<int>(CallerProfile::kAvatarCount) && p.photo.key.empty()) {
    throw RecordFault{"the photo is chosen but none is stored"};
  }
  if (p.ringtone == kOwnRingtone && p.sounds.ringtone.key.empty()) {
    throw RecordFault{"the own ringtone is chosen but none is stored"};
  }
  return p;
}

}  // namespace cs
