// The caller's voice and script in the caller's fields: read back whole, absent members
// default, and any faulty member refuses the whole caller.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "caller/caller_profile.h"
#include "caller/caller_talk.h"

namespace cs {
namespace {

using nlohmann::json;

// Everything here goes through JSON: Fields writes a profile with ProfileToJson, and Read hands an
// object to ProfileFromJson, turning a thrown RecordFault into its message. A test can thus ask
// one variant for either the caller or the reason it was refused. Talking is the shared sample;
// the fault table copies its JSON and breaks one member at a time, so the sample itself must stay
// valid.
CallerProfile Talking() {
  CallerProfile p;
  p.talk.voice = "Amélie";
  p.talk.rate = 1.25f;
  p.talk.pitch = 0.75f;
  p.talk.captions = Captions::Always;
  // The lines cover every next step used in these tests and two edges that must be accepted: an
  // empty text, and 60 seconds, the longest wait allowed.
  p.talk.lines = {{"Allô ?", NextStep::Listen, 10},
                  {"Tap when ready", NextStep::Tap, 3},
                  {"Guess what", NextStep::Ask, 3},
                  {"", NextStep::Pause, 60}};
  return p;
}

json Fields(const CallerProfile& profile) {
  json object = json::object();
  ProfileToJson(profile, object);
  return object;
}

// The caller `object` holds, or the fault that refuses it.
std::variant<CallerProfile, std::string> Read(const json& object) {
  try {
    return ProfileFromJson(object);
  } catch (const RecordFault& fault) {
    return fault.what;
  }
}

TEST(CallerTalk, ACallerReadsBackWithTheSameVoiceAndScript) {
  const auto read = Read(Fields(Talking()));
  ASSERT_TRUE(std::holds_alternative<CallerProfile>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<CallerProfile>(read).talk, Talking().talk);
}

// A record written before the caller talked has no "talk": the caller gets the default voice
// and says the message, waiting for "What news?".
TEST(CallerTalk, ACallerWithoutTalkOrWithPartOfItGetsTheDefaults) {
  json today =
      json::parse(R"({"name":"Mum","avatar":1,"photo":{"key":"","width":0,"height":0},)"
                  R"("video":{"key":"","width":0,"height":0},"ringtone":1,"message":"Call me",)"
                  R"("reply":"Thanks","delay":0})");
  const CallerProfile old = std::get<CallerProfile>(Read(today));
  EXPECT_EQ(old.talk, CallerTalk{});
  EXPECT_EQ(ScriptOf(old.talk, old.message),
            (std::vector<ScriptLine>{{"Call me", NextStep::Ask, 3}}));

  // A line with only a text gets Pause and 3 seconds, whereas the message spoken by a caller
  // without lines gets Ask and 3, as checked above.
  today["talk"] = json::parse(R"({"rate":2,"lines":[{"text":"Hi"}]})");
  const CallerProfile partial = std::get<CallerProfile>(Read(today));
  EXPECT_EQ(partial.talk.rate, 2.0f);
  EXPECT_EQ(partial.talk.voice, "");
  EXPECT_EQ(partial.talk.lines, (std::vector<ScriptLine>{{"Hi", NextStep::Pause, 3}}));
}

TEST(CallerTalk, AFaultyTalkRefusesTheRecordAndSaysWhere) {
  const json good = Fields(Talking());
  // Each call changes a fresh copy of the good fields at one JSON pointer, so the faults never add
  // up.
  auto with = [&](const json::json_pointer& at, const json& value) {
    json fields = good;
    fields[at] = value;
    return fields;
  };
  json thirteen = json::array();
  for (int i = 0; i < 13; ++i) thirteen.push_back({{"text", "x"}});
  const struct {
    json fields;
    const char* problem;
  } cases[] = {
      {with("/talk"_json_pointer, "Ava"), "'talk' is not an object"},
      {with("/talk/voice"_json_pointer, 3), "'talk': 'voice' is not a text"},
      {with("/talk/rate"_json_pointer, 0.1), "'talk': 'rate' is out of range"},
      {with("/talk/pitch"_json_pointer, "high"), "'talk': 'pitch' is not a number"},
      {with("/talk/captions"_json_pointer, "sometimes"),
       "'talk': 'captions' is not one of the choices"},
      {with("/talk/lines"_json_pointer, thirteen), "'talk': 'lines' has more than 12 lines"},
      {with("/talk/lines/1/next"_json_pointer, "wait"),
       "'talk': 'lines' line 2: 'next' is not one of the choices"},
      {with("/talk/lines/0/seconds"_json_pointer, 61),
       "'talk': 'lines' line 1: 'seconds' is not a number of seconds from 1 to 60"},
      {with("/talk/lines/2/text"_json_pointer, std::string(201, 'x')),
       "'talk': 'lines' line 3: 'text' is too long"},
      {with("/talk/lines/3"_json_pointer, "hello"), "'talk': 'lines' line 4: is not a line"},
  };
  for (const auto& c : cases) {
    const auto read = Read(c.fields);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.problem;
    EXPECT_EQ(std::get<std::string>(read), c.problem);
  }
}

TEST(CallerTalk, ReadyScriptsFitTheScriptRules) {
  // The ready scripts take the same path as a stored caller, so one that breaks a limit, such as
  // 12 lines or 60 seconds, fails here under its title.
  for (const ReadyScript& script : ReadyScripts()) {
    CallerProfile p;
    p.talk.lines = script.lines;
    const auto read = Read(Fields(p));
    ASSERT_TRUE(std::holds_alternative<CallerProfile>(read)) << script.title;
    EXPECT_EQ(std::get<CallerProfile>(read).talk.lines, script.lines) << script.title;
  }
}

}  // namespace
}  // namespace cs
