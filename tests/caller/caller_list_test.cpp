/*
 * Checks the list of callers as a value and as a stored record: the round trip between the two,
 * the ids and the last used caller as callers come and go, and the refusal of faulty records with
 * a reason. Three of the tests start from one sample with the callers c1 to c3, changed through
 * the list's methods or as JSON. The last test goes through the app instead: it opens a data
 * folder holding a single caller's record, edits the name on the set-up screen, then reads the
 * same folder with a second app to see what was stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "caller/caller_list.h"
#include "caller_harness.h"
#include "support/test_folder.h"

namespace cs::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Three callers: the second a duplicate of the first (sharing its media), the third used last.
CallerList Sample() {
  CallerList list;
  CallerProfile& first = list.callers.front().profile;
  first.name = "Mom";
  first.avatar = static_cast<int>(CallerProfile::kAvatarCount);
  first.photo = {"media-0123456789abcdef", 1024, 768};
  first.video = {"media-fedcba9876543210", 640, 360};
  // Here first still refers to the caller inside the list, so this adds its twin as c2 with the
  // same media keys. Do not use first after this line: adding can move the callers in memory.
  EXPECT_TRUE(list.Add(first));
  CallerProfile boss;
  boss.name = "The boss";
  boss.ringtone = 2;
  EXPECT_TRUE(list.Add(boss));
  return list;
}

TEST(CallerList, AListReadsBackAsTheSameListWithItsIdsAndTheLastUsed) {
  for (const CallerList& list : {CallerList{}, Sample()}) {
    std::string problem;
    const auto read = CallerListFromRecord(CallerListToRecord(list), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(*read, list);
  }
  const CallerList sample = Sample();
  EXPECT_EQ(sample.last, "c3");
  EXPECT_EQ(sample.LastUsed().profile.name, "The boss");
  // Four fields name media but two keys are expected: a key shared by two callers is listed once.
  EXPECT_EQ(sample.media(),
            (std::vector<std::string>{"media-0123456789abcdef", "media-fedcba9876543210"}));
}

// The app writes no list it cannot read back: twenty callers, each text as long as it may be,
// in characters of four bytes.
TEST(CallerList, TheLargestListTheAppKeepsFitsInARecord) {
  auto longest = [](std::size_t characters) {
    std::string text;
    // U+1F600 counts as one character and takes four bytes in UTF-8, so 200 of them make 800
    // bytes.
    for (std::size_t i = 0; i < characters; ++i) text += "\U0001F600";
    return text;
  };
  CallerProfile profile;
  profile.name = longest(CallerProfile::kMaxName);
  profile.message = profile.reply = longest(CallerProfile::kMaxText);
  CallerList list;
  list.callers.front().profile = profile;
  while (list.Add(profile)) {
  }
  std::string problem;
  const auto read = CallerListFromRecord(CallerListToRecord(list), problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(*read, list);
}

// Adding, removing and the caller used last; an id is never given twice, so a link that
// names a removed caller never finds another.
TEST(CallerList, IdsAreNeverReusedAndTheLastUsedFollowsARemoval) {
  // Removals run in order. With all three listed and c1 used last, removing c1 moves the last used
  // to c2, removing c2 moves it to c3, and c3 is then kept as the only caller.
  const struct {
    const char* what;
    std::vector<std::string> remove;
    std::string last;  // before the removals
    std::vector<std::string> ids;
    std::string lastAfter;
  } cases[] = {
      {"the last used, in the middle: the next one", {"c2"}, "c2", {"c1", "c3"}, "c3"},
      {"the last used, at the end: the one before", {"c3"}, "c3", {"c1", "c2"}, "c2"},
      {"another one: the last used stays", {"c1"}, "c3", {"c2", "c3"}, "c3"},
      {"all but one: the only one is kept", {"c1", "c2", "c3"}, "c1", {"c3"}, "c3"},
      {"an id no caller has", {"c9"}, "c2", {"c1", "c2", "c3"}, "c2"},
  };
  for (const auto& c : cases) {
    CallerList list = Sample();
    list.last = c.last;
    for (const std::string& id : c.remove) list.Remove(id);
    std::vector<std::string> ids;
    for (const Caller& caller : list.callers) ids.push_back(caller.id);
    EXPECT_EQ(ids, c.ids) << c.what;
    EXPECT_EQ(list.last, c.lastAfter) << c.what;
    ASSERT_TRUE(list.Add({})) << c.what;
    // The new id is c4 in every case, even where c3 is gone and c2 is the highest left: the number
    // comes from the list's counter, not from the ids in it.
    EXPECT_EQ(list.last, "c4") << c.what;
  }
  CallerList full;
  while (full.callers.size() < CallerList::kMaxCallers) ASSERT_TRUE(full.Add({}));
  EXPECT_FALSE(full.Add({}));
  EXPECT_EQ(full.callers.size(), CallerList::kMaxCallers);
}

// Every faulty record gives no list at all (never some callers taken) and says why.
TEST(CallerList, FaultyRecordsGiveNoListAndAReason) {
  const json good = json::parse(CallerListToRecord(Sample()));
  // Changes a fresh copy of the good record, so each case has just its own fault and none carries
  // over to the next.
  auto with = [&](const std::function<void(json&)>& change) {
    json record = good;
    change(record);
    return record.dump();
  };
  // The three callers and 18 copies of the third, with the ids c4 to c21, make one more than the
  // 20 a list may hold.
  json many = good["callers"];
  for (int i = 3; i < 21; ++i) {
    json extra = good["callers"][2];
    extra["id"] = "c" + std::to_string(i + 1);
    many.push_back(extra);
  }
  const struct {
    const char* what;
    std::string record;
    const char* reason;
  } cases[] = {
      {"no callers", with([](json& r) { r["callers"] = json::array(); }), "'callers'"},
      {"callers as an object", with([](json& r) { r["callers"] = json::object(); }), "'callers'"},
      {"21 callers", with([&](json& r) {
         r["callers"] = many;
         // The ids go up to c21, so nextNumber must be above 21; otherwise the ids would be a
         // second fault and the reason might be about them.
         r["nextNumber"] = 30;
       }),
       "'callers'"},
      {"no last", with([](json& r) { r.erase("last"); }), "'last' is missing"},
      {"last names no caller", with([](json& r) { r["last"] = "c7"; }), "'last'"},
      {"no nextNumber", with([](json& r) { r.erase("nextNumber"); }), "'nextNumber'"},
      {"an id given later", with([](json& r) { r["nextNumber"] = 3; }), "not one given yet"},
      {"two callers with one id", with([](json& r) { r["callers"][1]["id"] = "c1"; }), "same id"},
      {"an id that reaches out", with([](json& r) { r["callers"][1]["id"] = "../c2"; }), "'id'"},
      {"an id with a leading zero", with([](json& r) { r["callers"][1]["id"] = "c02"; }), "'id'"},
      {"an id as a number", with([](json& r) { r["callers"][1]["id"] = 2; }), "'id'"},
      {"a caller without a name", with([](json& r) { r["callers"][2].erase("name"); }),
       "caller c3: 'name' is missing"},
      {"a caller that is a text", with([](json& r) { r["callers"][1] = "c2"; }), "not a JSON"},
      {"a newer version", with([](json& r) { r["version"] = 3; }), "newer version"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(CallerListFromRecord(c.record, problem)) << c.what;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
  }
}

// A data folder written by the app when it kept one caller (its record, the record's list of
// media, a photo and a video): read as the first caller with everything the user set up, and
// written as a list at the next change with its media kept.
TEST(CallerList, AFolderOfTheOneCallerAppIsReadAsTheFirstCallerWithItsMedia) {
  const TestFolder folder;
  // The app writes to its data folder, so it gets a copy, and the records in the source tree stay
  // as they are for the comparison at the end.
  fs::copy(fs::path(CALLSTAGE_SOURCE_DIR) / "tests/caller/records/one_caller", folder / "data",
           fs::copy_options::recursive);
  const std::string photo = "media-b6c9103329965276", video = "media-4b0b62ad43643ddd";
  {
    // This app ends with the block, so what the second one reads has come from the folder and not
    // from memory.
    TestApp app;
    app.backend().headlessStorage().SetDirectory((folder / "data").string());
    app.LoadAppScene("setup");
    app.Frames(2);
    EXPECT_EQ(app.Texts(TraceKind::Warn), std::vector<std::string>{});
    EXPECT_EQ(app.Object("Canvas/Form/Name").Get<TextField>()->value, "Grandma Rosa");
    EXPECT_EQ(app.Object("Canvas/Form/Message").Get<TextField>()->value,
              "Are you coming for dinner?");
    EXPECT_EQ(app.Object("Canvas/Form/Reply").Get<TextField>()->value,
              "I made your favourite cake!");
    EXPECT_EQ(app.Object("Canvas/Form/Ringtone").Get<Choice>()->selected, 1);
    EXPECT_EQ(app.Object("Canvas/Form/Delay").Get<Choice>()->selected, 2);
    EXPECT_EQ(app.Object("Canvas/Form/Picture").Get<Choice>()->selected,
              static_cast<int>(CallerProfile::kAvatarCount));
    // The cast gives null for a texture that is not a stored medium. The caller has a photo too,
    // and the video is the one expected in the preview.
    const auto* shown = dynamic_cast<const MediaTexture*>(
        app.Object("Canvas/Preview/PreviewPicture").Get<RawImage>()->texture.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->key(), video);
    app.engine().TypeText(app.Object("Canvas/Form/Name"), "Nana Rosa");
    app.Frames(1);
    EXPECT_EQ(app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved");
  }
  TestApp app;
  app.backend().headlessStorage().SetDirectory((folder / "data").string());
  std::string problem;
  const auto list = CallerListFromRecord(
      app.engine().service<StorageService>().Read(kProfileKey).value_or(""), problem);
  ASSERT_TRUE(list) << problem;
  ASSERT_EQ(list->callers.size(), 1u);
  const CallerProfile& caller = list->LastUsed().profile;
  EXPECT_EQ(caller.name, "Nana Rosa");
  EXPECT_EQ(caller.photo, (StoredMedia{photo, 1024, 768}));
  EXPECT_EQ(caller.video.key, video);
  EXPECT_EQ(
      json::parse(app.engine().service<StorageService>().Read(kProfileKey).value())["version"],
      CallerList::kVersion);
  for (const std::string& key : {photo, video}) {
    EXPECT_TRUE(fs::is_regular_file(folder / "data" / "media" / key)) << key;
    // The sizes are compared with the originals, as a file cut short would still pass the check
    // above.
    EXPECT_EQ(fs::file_size(folder / "data" / "media" / key),
              fs::file_size(fs::path(CALLSTAGE_SOURCE_DIR) /
                            "tests/caller/records/one_caller/media" / key))
        << key;
  }
}

}  // namespace
}  // namespace cs::testing
