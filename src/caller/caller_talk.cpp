/*
 * Reads and writes what a caller says as JSON, and supplies ready-made scripts. The reading
 * helpers throw a Fault at the first wrong value; each level on the way out puts its own place in
 * front of the reason, and TalkFromJson catches the result and returns it as `problem`. A member
 * that is missing keeps its default, but a wrong one refuses the whole talk.
 */
#include "caller/caller_talk.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "caller/caller_profile.h"
#include "platform/media_limits.h"

namespace cs {

namespace {

using nlohmann::json;

// The reason as the end of a sentence, such as "is too long"; whoever catches it adds the subject.
struct Fault {
  std::string what;
};

// The position in each table is the enumerator's value, as Named and TalkToJson cast between the
// two. Reordering either side alone would change the meaning of stored records.
constexpr std::array<std::string_view, 4> kStepNames{"pause", "listen", "tap", "ask"};
constexpr std::array<std::string_view, 3> kCaptionNames{"when-silent", "always", "never"};

// The member `name` of `object` when present, checked by `read`; else `value` stays.
template <class T, class Read>
void Optional(const json& object, const char* name, T& value, Read read) {
  const auto it = object.find(name);
  if (it == object.end()) return;
  try {
    value = read(*it);
  } catch (const Fault& fault) {
    throw Fault{std::string("'") + name + "' " + fault.what};
  }
}

std::string Text(const json& value, std::size_t maxCharacters) {
  if (!value.is_string()) throw Fault{"is not a text"};
  std::string text = value.get<std::string>();
  if (CharacterCount(text) > maxCharacters) throw Fault{"is too long"};
  return text;
}

float Ratio(const json& value) {
  if (!value.is_number()) throw Fault{"is not a number"};
  const double ratio = value.get<double>();
  // Put as "not within the range" so that a NaN, which fails every comparison, is refused too. The
  // check is made on the double, before it is narrowed.
  if (!(ratio >= CallerTalk::kMinRate && ratio <= CallerTalk::kMaxRate)) {
    throw Fault{"is out of range"};
  }
  return static_cast<float>(ratio);
}

// Finds the text in `names` and returns its position as the enumerator. A value that is not a text
// gets the same fault as an unknown word.
template <class E, std::size_t N>
E Named(const json& value, const std::array<std::string_view, N>& names) {
  if (value.is_string()) {
    for (std::size_t i = 0; i < N; ++i) {
      if (value.get<std::string>() == names[i]) return static_cast<E>(i);
    }
  }
  throw Fault{"is not one of the choices"};
}

ScriptLine Line(const json& value) {
  if (!value.is_object()) throw Fault{"is not a line"};
  ScriptLine line;
  Optional(value, "text", line.text, [](const json& v) { return Text(v, ScriptLine::kMaxText); });
  Optional(value, "next", line.next, [](const json& v) { return Named<NextStep>(v, kStepNames); });
  Optional(value, "seconds", line.seconds, [](const json& v) {
    // The type is checked first, then the range in 64 bits, so that the int returned below cannot
    // overflow.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 1 ||
        v.get<std::int64_t>() > ScriptLine::kMaxSeconds) {
      throw Fault{"is not a number of seconds from 1 to 60"};
    }
    return v.get<int>();
  });
  Optional(value, "recording", line.recording, [](const json& v) {
    std::string problem;
    auto sound = SoundFromJson(v, "recording", media::kMaxLineSeconds, problem);
    // The reason starts with the quoted name, which Optional adds again, so it is cut off here:
    // "'recording' has no valid length" becomes "has no valid length". This needs SoundFromJson to
    // keep its reasons in that form.
    if (!sound) throw Fault{problem.substr(problem.find("' ") + 2)};
    return *sound;
  });
  return line;
}

}  // namespace

// A talk without lines still gives a script of one line, the caller's message followed by the Ask
// step. The result is a copy, so changing it does not change the talk.
std::vector<ScriptLine> ScriptOf(const CallerTalk& talk, std::string_view message) {
  if (!talk.lines.empty()) return talk.lines;
  return {ScriptLine{std::string(message), NextStep::Ask}};
}

json TalkToJson(const CallerTalk& talk) {
  json lines = json::array();
  for (const ScriptLine& line : talk.lines) {
    json entry = {{"text", line.text},
                  {"next", kStepNames[static_cast<std::size_t>(line.next)]},
                  {"seconds", line.seconds}};
    // Left out when there is none; Line then keeps the default on reading, so the round trip gives
    // the same line.
    if (!line.recording.key.empty()) entry["recording"] = SoundToJson(line.recording);
    lines.push_back(std::move(entry));
  }
  return {{"voice", talk.voice},
          {"rate", talk.rate},
          {"pitch", talk.pitch},
          {"captions", kCaptionNames[static_cast<std::size_t>(talk.captions)]},
          {"lines", std::move(lines)}};
}

std::optional<CallerTalk> TalkFromJson(const json& value, std::string& problem) {
  try {
    if (!value.is_object()) throw Fault{"'talk' is not an object"};
    CallerTalk talk;
    Optional(value, "voice", talk.voice, [](const json& v) { return Text(v, 200); });
    Optional(value, "rate", talk.rate, Ratio);
    Optional(value, "pitch", talk.pitch, Ratio);
    Optional(value, "captions", talk.captions,
             [](const json& v) { return Named<Captions>(v, kCaptionNames); });
    Optional(value, "lines", talk.lines, [](const json& v) {
      if (!v.is_array()) throw Fault{"is not a list"};
      // The number in the text is written out, so it has to change along with kMaxLines.
      if (v.size() > CallerTalk::kMaxLines) throw Fault{"has more than 12 lines"};
      std::vector<ScriptLine> lines;
      for (std::size_t i = 0; i < v.size(); ++i) {
        try {
          lines.push_back(Line(v[i]));
        } catch (const Fault& fault) {
          throw Fault{"line " + std::to_string(i + 1) + ": " + fault.what};
        }
      }
      return lines;
    });
    return talk;
  } catch (const Fault& fault) {
    // Only the fault for a value that is no object already begins with 'talk'; the others begin
    // with a member's name and get it here.
    problem = fault.what.rfind("'talk'", 0) == 0 ? fault.what : "'talk': " + fault.what;
    return std::nullopt;
  }
}

// Built on the first call and kept for the rest of the program, so the reference stays valid. Each
// line gives its text, its next step and the seconds for that step; the closing line of each
// script ends on a short pause instead of listening.
const std::vector<ReadyScript>& ReadyScripts() {
  static const std::vector<ReadyScript> scripts{
      {"I need you right now",
       {{"Hey, it's me. Are you free? I need you right now.", NextStep::Listen, 8},
        {"Something came up and I can't handle it on my own.", NextStep::Listen, 8},
        {"Can you come over? It's really urgent.", NextStep::Listen, 8},
        {"Thank you! Please hurry, I'll be waiting.", NextStep::Pause, 2}}},
      {"Your delivery is here",
       {{"Hi, this is your courier. I have a parcel for you at the door.", NextStep::Listen, 8},
        {"It needs a signature, so I can't leave it outside.", NextStep::Listen, 8},
        {"Can you come down now? I have more stops to make.", NextStep::Listen, 8},
        {"Great, I'll wait at the entrance.", NextStep::Pause, 2}}},
      {"Call from the office",
       {{"Hi, sorry to call like this. Do you have a minute?", NextStep::Listen, 8},
        {"There's a problem with a client and the manager wants everyone on it.", NextStep::Listen,
         8},
        {"Can you join us now? It shouldn't take long.", NextStep::Listen, 8},
        {"Perfect, see you in a few minutes.", NextStep::Pause, 2}}},
  };
  return scripts;
}

}  // namespace cs
