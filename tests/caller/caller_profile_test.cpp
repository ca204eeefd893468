/*
 * Checks how a caller's record is read back and which names a caller may have. The record tests
 * write a profile as version 1 JSON, some then change that text, and the list reader must give
 * either one caller or nothing and a reason. The name and text tests call the checks directly, and
 * the last of them also sends a bad byte through writing and reading a whole list. No scene or
 * storage is started: records are plain strings, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "caller/caller_list.h"
#include "platform/storage_service.h"

namespace cs {
namespace {

// A record as the app kept one caller before it kept a list: the profile's fields and version 1.
std::string Version1Record(const CallerProfile& profile) {
  // The version goes in first and ProfileToJson adds the profile's members to the same object, so
  // they lie beside the version with no list around them.
  nlohmann::json record = {{"version", 1}};
  ProfileToJson(profile, record);
  return record.dump();
}

// The one caller a record of version 1 reads as.
std::optional<CallerProfile> ProfileFromRecord(std::string_view record, std::string& problem) {
  std::optional<CallerList> list = CallerListFromRecord(record, problem);
  if (!list) return std::nullopt;
  // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(list->callers.size(), 1u);
  return list->LastUsed().profile;
}

// An avatar of kAvatarCount, one past the last avatar, means that the stored photo is the chosen
// picture. The photo must then have a key, or the record is refused.
CallerProfile Sample() {
  CallerProfile p;
  p.name = "Zoë Ángel";
  p.avatar = static_cast<int>(CallerProfile::kAvatarCount);
  p.photo = {"media-0123456789abcdef", 1024, 768};
  p.video = {"media-fedcba9876543210", 640, 360};
  p.ringtone = 2;
  p.message = "Are you free?";
  p.reply = "We won!";
  p.delay = 5;
  p.call.voice = true;
  return p;
}

TEST(CallerProfile, ARecordOfOneCallerReadsBackAsTheSameProfile) {
  std::string problem;
  for (const CallerProfile& profile : {CallerProfile{}, Sample()}) {
    const auto read = ProfileFromRecord(Version1Record(profile), problem);
    ASSERT_TRUE(read.has_value()) << problem;
    EXPECT_EQ(*read, profile);
  }
}

// A record with keys added after the fields the app knows.
std::string WithUnknownKey(const std::string& value) {
  // The last byte is the closing brace, so the new member goes in just before it and the record
  // then ends in ,"theme":"dark"}. The value is pasted in unescaped, so it must hold no quote or
  // backslash.
  std::string record = Version1Record(Sample());
  record.insert(record.size() - 1, R"(,"theme":")" + value + "\"");
  return record;
}

// The second value is 61,440 bytes long: even a large unknown member is passed over while the
// record stays within its size limit.
TEST(CallerProfile, ARecordOfAnEarlierLayoutWithExtraKeysIsStillRead) {
  // A later version may add keys; this one reads what it knows.
  for (const std::string& value : {std::string("dark"), std::string(60 * 1024, 'x')}) {
    std::string problem;
    EXPECT_TRUE(ProfileFromRecord(WithUnknownKey(value), problem).has_value())
        << value.size() << ": " << problem;
  }
}

// A record written before calls had a type, or with a type's members left out, is a video call.
TEST(CallerProfile, ACallWithoutItsTypeIsAVideoCall) {
  // The empty string stands for a record with no call member at all, "{}" for one whose call has
  // no members.
  for (const char* call : {"", "{}"}) {
    nlohmann::json record = nlohmann::json::parse(Version1Record(Sample()));
    if (*call) {
      record["call"] = nlohmann::json::parse(call);
    } else {
      record.erase("call");
    }
    std::string problem;
    const auto read = ProfileFromRecord(record.dump(), problem);
    ASSERT_TRUE(read.has_value()) << call << ": " << problem;
    // Sample is a voice call, so false can only come from the default, not from a value left in
    // the record.
    EXPECT_FALSE(read->call.voice) << call;
  }
}

// Every faulty record gives no profile at all (never some fields taken) and says why.
TEST(CallerProfile, FaultyRecordsGiveNoProfileAndAReason) {
  const std::string good = Version1Record(Sample());
  // Gives a copy of the good record with one member's value replaced. It skips the key, its two
  // quotes and the colon (10 characters for version), then scans to the value's end. The key must
  // be present and the JSON compact, as dump() writes it.
  auto with = [&](const std::string& key, const std::string& value) {
    std::string record = good;
    const auto at = record.find("\"" + key + "\":");
    const auto start = at + key.size() + 3;
    std::size_t end = start;
    // Counts the braces opened inside the value, so that the commas within a photo's object do not
    // end it. Square brackets are not counted, so the value being replaced must not be a list.
    int depth = 0;
    bool text = false;
    for (; end < record.size(); ++end) {
      const char c = record[end];
      if (text) {
        // The character after a backslash is skipped, so an escaped quote does not end the string.
        if (c == '\\')
          ++end;
        else if (c == '"')
          text = false;
      } else if (c == '"') {
        text = true;
      } else if (c == '{') {
        ++depth;
      } else if (c == '}' && depth-- == 0) {
        // This brace closes the record itself, so the value was its last member. A deeper brace
        // has only lowered the depth in the condition, and the scan goes on.
        break;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    return record.substr(0, start) + value + record.substr(end);
  };
  // The value is first cut to 0 so that the member has a known length: "name":0 is 4 + 4 = 8
  // characters. Only a comma after it is removed, so the key must not be the record's last.
  auto without = [&](const std::string& key) {
    std::string record = with(key, "0");
    const auto at = record.find("\"" + key + "\":0");
    record.erase(at, key.size() + 4);
    if (record[at] == ',') record.erase(at, 1);
    return record;
  };
  // The rows made by with() have a single fault in an otherwise good record, so the refusal can be
  // pinned to it. An empty photo key is such a fault only because Sample has its photo chosen.
  const struct {
    const char* what;
    std::string record;
  } cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"not an object", "[1, 2, 3]"},
      {"no version", without("version")},
      {"version 0", with("version", "0")},
      {"a newer version", with("version", "3")},
      {"version as text", with("version", "\"1\"")},
      {"name as a number", with("name", "5")},
      {"empty name", with("name", "\"   \"")},
      {"a 41-character name", with("name", "\"" + std::string(40, 'a') + "é\"")},
      {"no name", without("name")},
      {"avatar out of range", with("avatar", "9")},
      {"avatar as text", with("avatar", "\"x\"")},
      {"photo as text", with("photo", "\"media-1\"")},
      {"photo key reaching out", with("photo", R"({"key":"../x","width":1,"height":1})")},
      {"photo without a size", with("photo", R"({"key":"media-1"})")},
      {"the photo chosen with none stored", with("photo", R"({"key":"","width":0,"height":0})")},
      {"ringtone -1", with("ringtone", "-1")},
      {"delay past the choices", with("delay", "6")},
      {"delay as a fraction", with("delay", "1.5")},
      {"message as a list", with("message", "[]")},
      {"call type as text", with("call", "\"voice\"")},
      {"voice as a number", with("call", R"({"voice":1})")},
      {"huge", with("message", "\"" + std::string(70 * 1024, 'x') + "\"")},
      {"keys the app does not know, past the size of a record",
       WithUnknownKey(std::string(kMaxRecordBytes, 'x'))},
  };
  for (const auto& c : cases) {
    // Made anew for each row, so a reason left by an earlier row cannot pass for this one's.
    std::string problem;
    EXPECT_FALSE(ProfileFromRecord(c.record, problem).has_value()) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
  }
}

// An é is one character but two bytes: forty of them take 80 bytes and are allowed, and one more
// is refused. A good name gives an empty optional, hence EXPECT_FALSE.
TEST(CallerProfile, NamesAreOneToFortyCharactersNotBytes) {
  EXPECT_EQ(CharacterCount("Zoë"), 3u);
  EXPECT_FALSE(NameProblem("A"));
  EXPECT_FALSE(NameProblem(std::string(20, 'a') + std::string(20, ' ')));
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "é";
  EXPECT_FALSE(NameProblem(forty));
  EXPECT_EQ(NameProblem(forty + "é"), "The name can be at most 40 characters.");
  EXPECT_EQ(NameProblem(""), "Enter the caller's name.");
  EXPECT_EQ(NameProblem(" \t "), "Enter the caller's name.");
}

// A name that shows nothing is no name: line breaks, zero-width and direction marks alone.
TEST(CallerProfile, ANameThatShowsNothingIsRefusedAsEmpty) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {
      {"\n\n\r\n", true},
      {"\u200B\u200C\u200D\u2060\uFEFF", true},  // zero-width
      {"\u200E\u200F\u202E\u2066\u061C", true},  // direction marks
      {"\u00A0\u3000\u2028 \u00AD", true},       // other spaces, a soft hyphen
      {"\u200BA\u200B", false},
      {"\u202ESam", false},
      {"\u674E", false},
      {"\U0001F600", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameProblem(c.name).has_value(), c.refused) << c.name;
    if (c.refused) EXPECT_EQ(NameProblem(c.name), "Enter the caller's name.") << c.name;
  }
}

// In \xC3( the first byte opens a two-byte character that the bracket cannot continue, so only
// that byte is replaced. The surrogate's three bytes are replaced one by one. Its literal is split
// before the b, which would otherwise be read as part of the hex escape.
TEST(CallerProfile, TextThatIsNotUtf8HasItsBadBytesReplacedAndIsStored) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Sam", "Sam"},
      {"Zo\xC3\xAB", "Zo\xC3\xAB"},
      {"Sam\xFF", "Sam\uFFFD"},
      {"\xC3(", "\uFFFD("},
      {"a\xED\xA0\x80"
       "b",
       "a\uFFFD\uFFFD\uFFFD"
       "b"},  // a UTF-16 surrogate written as UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(ValidText(c.in), c.out) << c.in;
  CallerList list;
  // A new list already holds one caller, so front() is valid. The bad byte is put in without
  // calling ValidText, yet the name must come back repaired.
  list.callers.front().profile.name = "Sam\xFF";
  std::string problem;
  const auto read = CallerListFromRecord(CallerListToRecord(list), problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(read->LastUsed().profile.name, "Sam\uFFFD");
}

}  // namespace
}  // namespace cs
