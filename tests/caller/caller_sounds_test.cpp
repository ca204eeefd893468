// The caller's own sounds: a ringtone and recorded lines, kept in the caller's record, picked or
// recorded in the set-up, kept with the caller across runs and shared by a duplicate, and
// played in the call, or the built-in tone or the voice in their place once the stored sound is
// gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "caller/caller_link.h"
#include "caller/caller_list.h"
#include "caller_harness.h"
#include "platform/headless/headless_media.h"
#include "platform/media_limits.h"
#include "support/test_folder.h"

namespace cs::testing {
namespace {

namespace fs = std::filesystem;

// Stored sounds are checked at two levels. Some tests turn a profile into record text with
// RecordOf, keep or damage it, and read it back with LastUsedOf, which yields nothing and fills in
// the problem when it refuses. Others store a sound through a first TestApp, then start a second
// one on the same data folder, so what it shows came from disk. A sound's key ties the layers
// together: it stands in the profile, names the file under data/media and appears as the clip's
// name in the trace.
CallerProfile WithOwnRingtone() {
  CallerProfile p;
  p.ringtone = kOwnRingtone;
  p.sounds.ringtone = {"media-0123456789abcdef", 1500};
  return p;
}

TEST(CallerSounds, AnOwnRingtoneReadsBackAndARecordWithoutOneHasNone) {
  std::string problem;
  const CallerProfile own = WithOwnRingtone();
  const auto read = LastUsedOf(RecordOf(own), problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(*read, own);
  EXPECT_TRUE(read->usesOwnRingtone());
  EXPECT_EQ(read->media(), std::vector<std::string>{"media-0123456789abcdef"});
  // A record written before callers had sounds of their own.
  nlohmann::json record = nlohmann::json::parse(RecordOf(CallerProfile{}));
  record["callers"][0].erase("sounds");
  const auto old = LastUsedOf(record.dump(), problem);
  ASSERT_TRUE(old) << problem;
  EXPECT_EQ(old->sounds, CallerSounds{});
  EXPECT_FALSE(old->usesOwnRingtone());
}

TEST(CallerSounds, AFaultyOwnRingtoneMakesTheCallerUnreadable) {
  const struct {
    const char* what;
    nlohmann::json sounds;  // null: the member left out
    int ringtone;
    const char* problem;
  } cases[] = {
      {"not an object", "ring", 0, "'sounds' is not an object"},
      {"no length",
       {{"ringtone", {{"key", "media-1"}}}},
       0,
       "'sounds.ringtone' is not a sound entry"},
      {"a key that is a path",
       {{"ringtone", {{"key", "../x"}, {"milliseconds", 10}}}},
       0,
       "'sounds.ringtone' names no stored sound"},
      {"a negative length",
       {{"ringtone", {{"key", "media-1"}, {"milliseconds", -1}}}},
       0,
       "'sounds.ringtone' has no valid length"},
      {"longer than a ringtone may be",
       {{"ringtone", {{"key", "media-1"}, {"milliseconds", 60001}}}},
       0,
       "'sounds.ringtone' has no valid length"},
      {"chosen with none stored", nullptr, kOwnRingtone,
       "the own ringtone is chosen but none is stored"},
      {"past the own ringtone", nullptr, kOwnRingtone + 1, "'ringtone' is not one of the choices"},
  };
  // Each case starts from a default caller's readable record and changes just the two members
  // under test, so the refusal can only come from them. The faulty sounds go with ringtone 0,
  // which shows they are refused even while the own ringtone is not the choice.
  for (const auto& c : cases) {
    nlohmann::json record = nlohmann::json::parse(RecordOf(CallerProfile{}));
    nlohmann::json& caller = record["callers"][0];
    // A null case removes the member instead of writing a JSON null, so the last two cases have no
    // stored sound and test the ringtone number alone: kOwnRingtone needs a sound behind it, and
    // one above it is no choice at all.
    if (c.sounds.is_null())
      caller.erase("sounds");
    else
      caller["sounds"] = c.sounds;
    caller["ringtone"] = c.ringtone;
    std::string problem;
    EXPECT_FALSE(LastUsedOf(record.dump(), problem)) << c.what;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

// The sound the scenarios pick, checked as the set-up's picker checks it.
PickedFile PickRing(TestApp& app) {
  // The import works on this app's storage, so the storage's directory has to be set before the
  // call. The returned media is the key under which the tests then look for the file.
  return ImportPickedPath(CALLSTAGE_SOURCE_DIR "/tests/scenarios/media/ring.wav",
                          FilePicker::Accept::Sound, app.backend().headlessStorage());
}

TEST(CallerSounds, AStoredRingtoneSurvivesAReloadAndADuplicateSharesIt) {
  const TestFolder folder;
  const std::string data = (folder / "data").string();
  std::string key;
  {
    TestApp app;
    app.backend().headlessStorage().SetDirectory(data);
    app.LoadAppScene("setup");
    app.Frames(1);
    const PickedFile ring = PickRing(app);
    ASSERT_EQ(ring.error, "");
    EXPECT_EQ(ring.milliseconds, 1500);
    key = ring.media;
    app.engine().PickFile(app.Object("Canvas/Form/RingtoneFile"), ring);
    app.Frames(1);
    EXPECT_EQ(app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved");
    app.engine().Press(app.Object("Canvas/Form/Callers/Duplicate"));
    app.Frames(1);
  }
  const fs::path file = folder / "data" / "media" / key;
  ASSERT_TRUE(fs::exists(file));
  TestApp app;
  app.backend().headlessStorage().SetDirectory(data);
  app.LoadAppScene("setup");
  app.Frames(1);
  // The duplicate follows its original in the list, so entry 0, deleted below, is the original,
  // and the copy is what is left to ring.
  EXPECT_EQ(app.Object("Canvas/Form/Callers/List").Get<Choice>()->options,
            (std::vector<std::string>{"Alex Morgan", "Alex Morgan (copy)"}));
  EXPECT_EQ(app.Object("Canvas/Form/Ringtone").Get<Choice>()->selected, kOwnRingtone);
  // The original deleted: the copy keeps the sound, and rings with it.
  app.engine().Choose(app.Object("Canvas/Form/Callers/List"), 0);
  app.Frames(1);
  app.engine().Press(app.Object("Canvas/Form/Callers/Delete"));
  app.engine().Press(app.Object("Canvas/ConfirmDelete/Confirm"));
  app.Frames(1);
  EXPECT_TRUE(fs::exists(file));
  app.LoadAppScene("call");
  app.Frames(2);
  EXPECT_EQ(app.Object("Canvas/Incoming").Get<AudioSource>()->clip->name, key);
  EXPECT_EQ(app.Count(TraceKind::Call, "audio.play \"" + key + "\""), 1u);
  EXPECT_EQ(app.Count(TraceKind::Call, "device.vibrate \"400 200 400 2000\""), 1u)
      << "the Classic tone's rhythm";
  // Another tone chosen keeps the sound for a change back; deleting the last caller that has it
  // lets it go.
  app.LoadAppScene("setup");
  app.Frames(1);
  app.engine().Choose(app.Object("Canvas/Form/Ringtone"), 2);
  app.Frames(1);
  EXPECT_TRUE(fs::exists(file));
  // The preset caller is added first so that the list is not left empty, and entry 0 is still the
  // one holding the sound. The preset does not use that key, so the delete takes away its last
  // user and the file goes with it.
  app.engine().Press(app.Object("Canvas/Form/Callers/Add"));
  app.engine().Press(app.Object("Canvas/Presets/Preset1"));
  app.engine().Choose(app.Object("Canvas/Form/Callers/List"), 0);
  app.Frames(1);
  app.engine().Press(app.Object("Canvas/Form/Callers/Delete"));
  app.engine().Press(app.Object("Canvas/ConfirmDelete/Confirm"));
  app.Frames(1);
  EXPECT_FALSE(fs::exists(file));
}

TEST(CallerSounds, AMissingStoredRingtoneRingsClassicWithOneWarning) {
  const TestFolder folder;
  const std::string data = (folder / "data").string();
  {
    TestApp app;
    app.backend().headlessStorage().SetDirectory(data);
    CallerProfile own = WithOwnRingtone();
    // The made-up key gives way to that of a really imported file, so only the file's absence is
    // tested. The length of 1500 ms already matches ring.wav.
    own.sounds.ringtone.key = PickRing(app).media;
    // The record is written together with the keys it refers to, as media() lists them. The file
    // is removed only afterwards, so the record still names it when the second app reads it.
    app.engine().service<StorageService>().Write(kProfileKey, RecordOf(own), own.media());
    fs::remove(folder / "data" / "media" / own.sounds.ringtone.key);  // gone, as by hand
  }
  TestApp app;
  app.backend().headlessStorage().SetDirectory(data);
  app.LoadAppScene("call");
  app.Frames(2);
  EXPECT_EQ(app.Texts(TraceKind::Warn), std::vector<std::string>{media::kRingtoneMissing});
  EXPECT_EQ(app.Object("Canvas/Incoming").Get<AudioSource>()->clip->name, "ringtone");
  EXPECT_TRUE(app.Texts(TraceKind::Error).empty());
}

CallerProfile WithRecordedLine() {
  CallerProfile p;
  // In order: the words, the next step, its seconds, and the recording as key and length. The 2400
  // ms lie below the 30001 that is refused as too long for a line.
  p.talk.lines = {
      ScriptLine{"Are you free?", NextStep::Pause, 3, {"media-00000000000000aa", 2400}}};
  return p;
}

TEST(CallerSounds, ARecordedLineReadsBackAndAFaultyOneMakesTheCallerUnreadable) {
  std::string problem;
  const CallerProfile recorded = WithRecordedLine();
  const auto read = LastUsedOf(RecordOf(recorded), problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(*read, recorded);
  // media() gathers keys from the script's lines as well as from the ringtone, so a recording
  // counts among the sounds the caller uses.
  EXPECT_EQ(read->media(), std::vector<std::string>{"media-00000000000000aa"});
  const struct {
    const char* what;
    nlohmann::json recording;
    const char* problem;
  } cases[] = {
      {"not an object", 3, "'recording' is not a sound entry"},
      {"longer than a line may be",
       {{"key", "media-1"}, {"milliseconds", 30001}},
       "'recording' has no valid length"},
      {"a key that is a path",
       {{"key", "a/b"}, {"milliseconds", 10}},
       "'recording' names no stored sound"},
  };
  // Only the recording of the one line changes; the rest stays readable. A line has its own limit,
  // tighter than a ringtone's: 30001 ms is already too long here.
  for (const auto& c : cases) {
    nlohmann::json record = nlohmann::json::parse(RecordOf(recorded));
    record["callers"][0]["talk"]["lines"][0]["recording"] = c.recording;
    EXPECT_FALSE(LastUsedOf(record.dump(), problem)) << c.what;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

TEST(CallerSounds, ARecordedLineSurvivesAReloadAndADuplicateSharesIt) {
  const TestFolder folder;
  const std::string data = (folder / "data").string();
  {
    TestApp app;
    app.backend().headlessStorage().SetDirectory(data);
    app.backend().headlessMicrophone().granted = true;
    app.backend().headlessMicrophone().level = 0.5f;
    app.LoadAppScene("script");
    app.Frames(1);
    Engine& e = app.engine();
    // The same button starts and stops the recording. At 60 frames a second the 90 frames in
    // between make 1.5 s, which is the 1500 ms read back from the record below.
    e.Press(app.Object("Canvas/Form/RecordLine"));
    app.Frames(90);
    e.Press(app.Object("Canvas/Form/RecordLine"));
    app.Frames(1);
    EXPECT_TRUE(app.Object("Canvas/Form/KeepRecording").activeSelf());
    // Stopping only offers the take. Keeping it is what puts it into the line, and the duplicate
    // made next needs it there to share it.
    e.Press(app.Object("Canvas/Form/KeepRecording"));
    app.Frames(1);
    EXPECT_EQ(app.Object("Canvas/Form/Status").Get<Text>()->text,
              "Saved: the caller says this line in your recording.");
    app.LoadAppScene("setup");
    app.Frames(1);
    e.Press(app.Object("Canvas/Form/Callers/Duplicate"));
    app.Frames(1);
  }
  TestApp app;
  app.backend().headlessStorage().SetDirectory(data);
  std::string problem;
  const auto list = CallerListFromRecord(
      app.engine().service<StorageService>().Read(kProfileKey).value_or(""), problem);
  ASSERT_TRUE(list) << problem;
  ASSERT_EQ(list->callers.size(), 2u);
  // This is a reference into list, which therefore has to live until the last use of original.key
  // at the end of the test.
  const StoredSound& original = list->callers[0].profile.talk.lines.at(0).recording;
  EXPECT_EQ(original.milliseconds, 1500);
  EXPECT_EQ(list->callers[1].profile.talk.lines.at(0).recording, original);
  EXPECT_TRUE(fs::exists(folder / "data" / "media" / original.key));
  // The copy, used last, says the line in the recording in the call.
  app.LoadAppScene("call");
  app.Frames(2);
  AnswerCall(app);
  EXPECT_EQ(app.Count(TraceKind::Call, "audio.playOneShot \"" + original.key + "\" 1"), 1u);
  // Muted while it plays: it stops (the caller's bubble holds the words).
  app.engine().Press(app.Object("Canvas/CallAnsweredPanel/Mute"));
  app.Frames(1);
  EXPECT_EQ(app.Count(TraceKind::Call, "audio.stop \"" + original.key + "\""), 1u);
  EXPECT_TRUE(app.Texts(TraceKind::Warn).empty());
}

TEST(CallerSounds, ACallerSharedAsACardLeavesItsRecordingsAndSoundsBehind) {
  // A line and the ringtone both hold a sound here, so the empty media() at the end shows that
  // neither key travels in the link, while the line's words do.
  CallerProfile recorded = WithRecordedLine();
  recorded.ringtone = kOwnRingtone;
  recorded.sounds.ringtone = {"media-00000000000000bb", 1000};
  const std::string link = CallerLink(SharedCallerOf(recorded));
  ASSERT_FALSE(link.empty());
  std::string problem;
  const auto shared = ParseCallerLink(link, problem);
  ASSERT_TRUE(shared) << problem;
  ASSERT_EQ(shared->profile.talk.lines.size(), 1u);
  EXPECT_EQ(shared->profile.talk.lines[0].text, "Are you free?");
  EXPECT_EQ(shared->profile.talk.lines[0].recording, StoredSound{});
  EXPECT_TRUE(shared->profile.media().empty());
}

}  // namespace
}  // namespace cs::testing
