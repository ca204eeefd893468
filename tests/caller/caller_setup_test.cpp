// The "Set up the call" screen: what it saves, what it refuses, and its preview.
#include <gtest/gtest.h>

#include <string>

#include "caller/caller_setup.h"
#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;
using testing::LastUsedOf;
using testing::TestApp;

TEST(CallerSetup, ChangesAreSavedAndPreviewedAtOnce) {
  CallerHarness h("setup");
  EXPECT_EQ(h.app.Object("Canvas/Form/Name").Get<TextField>()->value, "Alex Morgan");
  h.app.engine().TypeText(h.app.Object("Canvas/Form/Name"), "Sam Rivera");
  h.app.engine().Choose(h.app.Object("Canvas/Form/Ringtone"), 1);
  h.app.engine().Choose(h.app.Object("Canvas/Form/Delay"), 2);
  h.app.Frames(1);
  EXPECT_EQ(h.app.Object("Canvas/Preview/PreviewName").Get<Text>()->text, "Sam Rivera");
  // Saved, and the delay's first pick says why it asks to notify.
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, kNotifyReason);
  std::string problem;
  const auto stored = LastUsedOf(h.Stored(), problem);
  ASSERT_TRUE(stored) << problem;
  EXPECT_EQ(stored->name, "Sam Rivera");
  EXPECT_EQ(stored->ringtone, 1);
  EXPECT_EQ(stored->delay, 2);
}

TEST(CallerSetup, ARefusedChangeSaysWhyAndKeepsTheStoredCaller) {
  struct Case {
    const char* what;
    void (*act)(Engine&);
    const char* status;
  } cases[] = {
      {"photo chosen before one was picked",
       [](Engine& e) { e.Choose(*e.FindPath("Canvas/Form/Picture"), 3); }, "Pick a photo first."},
      {"a refused photo",
       [](Engine& e) {
         e.PickFile(*e.FindPath("Canvas/Form/Photo"),
                    PickedFile{"notes.png", "", 0, 0, "This file is not a picture. Pick a photo."});
       },
       "This file is not a picture. Pick a photo."},
  };
  for (const Case& c : cases) {
    CallerHarness h("setup");
    h.app.Frames(1);
    const std::string before = h.Stored();
    c.act(h.app.engine());
    h.app.Frames(2);
    EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, c.status) << c.what;
    EXPECT_EQ(h.Stored(), before) << c.what;
    EXPECT_EQ(h.app.Object("Canvas/Form/Picture").Get<Choice>()->selected, 0) << c.what;
    EXPECT_EQ(h.app.Object("Canvas/Preview/PreviewPicture").Get<RawImage>()->texture, nullptr);
  }
}

// The status line says what became of the user's latest change; while the form shows a name it
// could not take, a change that is saved says that name's problem, since the name is not saved.
TEST(CallerSetup, TheStatusSaysWhatBecameOfTheLatestChange) {
  const struct {
    const char* what;
    void (*act)(Engine&);
    const char* status;
  } steps[] = {
      {"an empty name", [](Engine& e) { e.TypeText(*e.FindPath("Canvas/Form/Name"), ""); },
       "Enter the caller's name."},
      {"a refused photo",
       [](Engine& e) {
         e.PickFile(*e.FindPath("Canvas/Form/Photo"),
                    PickedFile{"notes.png", "", 0, 0, "This file is not a picture. Pick a photo."});
       },
       "This file is not a picture. Pick a photo."},
      {"a ringtone, saved", [](Engine& e) { e.Choose(*e.FindPath("Canvas/Form/Ringtone"), 2); },
       "Enter the caller's name."},
      {"a name again", [](Engine& e) { e.TypeText(*e.FindPath("Canvas/Form/Name"), "Kim"); },
       "Saved"},
  };
  CallerHarness h("setup");
  h.app.Frames(1);
  for (const auto& step : steps) {
    step.act(h.app.engine());
    h.app.Frames(2);
    EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, step.status) << step.what;
  }
  std::string problem;
  const auto stored = LastUsedOf(h.Stored(), problem);
  ASSERT_TRUE(stored) << problem;
  EXPECT_EQ(stored->name, "Kim");
  EXPECT_EQ(stored->ringtone, 2);
}

// The form takes what the user enters; what the app writes into it is not a change to save.
TEST(CallerSetup, WhatTheAppWritesIntoTheFormIsNotSaved) {
  CallerHarness h("setup");
  h.app.Frames(1);
  const std::string before = h.Stored();
  h.app.Object("Canvas/Form/Name").Get<TextField>()->value = "Set by the app";
  h.app.Object("Canvas/Form/Ringtone").Get<Choice>()->selected = 2;
  h.app.Frames(2);
  EXPECT_EQ(h.Stored(), before);
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, "");
}

// A name that cannot be used is refused at its field (and nowhere else), shows in the preview
// as typed, is not stored, and Start call says why instead of ringing with the old one; a good
// name clears it all.
TEST(CallerSetup, AClearedNameIsRefusedAtItsFieldAndBlocksStartCall) {
  CallerHarness h("setup");
  GameObject& name = h.app.Object("Canvas/Form/Name");
  const std::string before = h.Stored();
  h.app.engine().TypeText(name, "  ");
  h.app.Frames(1);
  h.app.engine().Press(h.app.Object("Canvas/Start"));
  h.app.Frames(2);
  EXPECT_EQ(name.Get<TextField>()->error, "Enter the caller's name.");
  EXPECT_EQ(h.app.Object("Canvas/Preview/PreviewName").Get<Text>()->text, "  ");
  EXPECT_EQ(h.Stored(), before);
  EXPECT_EQ(h.app.engine().activeSceneName(), "setup");
  EXPECT_EQ(h.Lines("log Start call: Enter the caller's name."), 1u);

  h.app.engine().TypeText(name, "Sam");
  h.app.Frames(1);
  EXPECT_EQ(name.Get<TextField>()->error, "");
  EXPECT_EQ(h.app.Object("Canvas/Preview/PreviewName").Get<Text>()->text, "Sam");
  h.app.engine().Press(h.app.Object("Canvas/Start"));
  h.app.Frames(1);
  EXPECT_EQ(h.app.engine().activeSceneName(), "call");
}

// Typed bytes that are not UTF-8 text are replaced, said so, and saved: never a "Saved"
// without a record written.
TEST(CallerSetup, TextThatIsNotUtf8IsSavedWithItsBadBytesReplaced) {
  CallerHarness h("setup");
  h.app.engine().TypeText(h.app.Object("Canvas/Form/Name"), "Sam\xFF");
  h.app.engine().TypeText(h.app.Object("Canvas/Form/Message"), "Hi \xC3(");
  h.app.Frames(1);
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text,
            "Saved. Some characters were not text and show as \uFFFD.");
  EXPECT_EQ(h.app.Object("Canvas/Form/Name").Get<TextField>()->value, "Sam\uFFFD");
  std::string problem;
  const auto stored = LastUsedOf(h.Stored(), problem);
  ASSERT_TRUE(stored) << problem;
  EXPECT_EQ(stored->name, "Sam\uFFFD");
  EXPECT_EQ(stored->message, "Hi \uFFFD(");
  EXPECT_TRUE(h.app.Texts(TraceKind::Error).empty());
  // Later changes are saved as usual.
  h.app.engine().TypeText(h.app.Object("Canvas/Form/Name"), "Kim");
  h.app.Frames(1);
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved");
  EXPECT_EQ(LastUsedOf(h.Stored(), problem)->name, "Kim");
}

TEST(CallerSetup, APickedPhotoBecomesThePicture) {
  CallerHarness h("setup");
  const std::string key = h.app.backend().headlessStorage().AddPicked("picture bytes");
  h.app.engine().PickFile(h.app.Object("Canvas/Form/Photo"),
                          PickedFile{"face.png", key, 800, 600, ""});
  h.app.Frames(1);
  std::string problem;
  const auto stored = LastUsedOf(h.Stored(), problem);
  ASSERT_TRUE(stored) << problem;
  EXPECT_TRUE(stored->usesPhoto());
  EXPECT_EQ(stored->photo, (StoredMedia{key, 800, 600}));
  EXPECT_EQ(h.app.Object("Canvas/Form/Picture").Get<Choice>()->selected, 3);
  const auto* shown = dynamic_cast<const MediaTexture*>(
      h.app.Object("Canvas/Preview/PreviewPicture").Get<RawImage>()->texture.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->key(), key);
}

// A change refused by a full storage: the form shows the stored caller again, and the same
// change entered once there is room is saved.
TEST(CallerSetup, AChangeRefusedByAFullStorageIsSavedWhenEnteredAgain) {
  const struct {
    const char* what;
    void (*act)(TestApp&);
  } cases[] = {
      {"a name",
       [](TestApp& app) { app.engine().TypeText(app.Object("Canvas/Form/Name"), "Sam"); }},
      {"a photo",
       [](TestApp& app) {
         const std::string key = app.backend().headlessStorage().AddPicked("picture bytes");
         app.engine().PickFile(app.Object("Canvas/Form/Photo"),
                               PickedFile{"face.png", key, 800, 600, ""});
       }},
  };
  for (const auto& c : cases) {
    CallerHarness h("setup");
    h.app.engine().TypeText(h.app.Object("Canvas/Form/Name"), "Kim");
    h.app.Frames(1);
    const std::string before = h.Stored();
    h.app.backend().headlessStorage().full = true;
    c.act(h.app);
    h.app.Frames(1);
    EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text,
              "There is no room left to save the caller; the previous one is kept.")
        << c.what;
    EXPECT_EQ(h.Stored(), before) << c.what;
    EXPECT_EQ(h.Lines("event storage.failed \"caller-profile\" \"There is no room left to save "
                      "the caller; the previous one is kept.\""),
              1u)
        << c.what;
    EXPECT_EQ(h.app.Object("Canvas/Form/Name").Get<TextField>()->value, "Kim") << c.what;
    EXPECT_EQ(h.app.Object("Canvas/Form/Picture").Get<Choice>()->selected, 0) << c.what;
    EXPECT_EQ(h.app.Object("Canvas/Preview/PreviewPicture").Get<RawImage>()->texture, nullptr)
        << c.what;

    h.app.backend().headlessStorage().full = false;
    c.act(h.app);
    h.app.Frames(1);
    EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved") << c.what;
    EXPECT_NE(h.Stored(), before) << c.what;
  }
}

TEST(CallerSetup, WordsOfTheFieldsFullLengthAreSaved) {
  std::string longest;
  for (std::size_t i = 0; i < CallerProfile::kMaxText; ++i) longest += i % 2 ? "é" : "a";
  for (const char* field : {"Canvas/Form/Message", "Canvas/Form/Reply"}) {
    CallerHarness h("setup");
    h.app.engine().TypeText(h.app.Object(field), longest);
    h.app.Frames(1);
    std::string problem;
    const auto stored = LastUsedOf(h.Stored(), problem);
    ASSERT_TRUE(stored) << field << ": " << problem;
    EXPECT_EQ(std::string(field).ends_with("Message") ? stored->message : stored->reply, longest)
        << field;
    EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved") << field;
  }
}

// Once the stored video was reported unplayable the preview shows the picture; a video picked
// after that is shown again.
TEST(CallerSetup, AVideoPickedAfterAnUnplayableOneIsPreviewed) {
  CallerProfile profile;
  profile.video = {"media-video", 640, 360};
  CallerHarness h("setup", &profile);
  const std::string video = profile.video.key;
  const RawImage& preview = *h.app.Object("Canvas/Preview/PreviewPicture").Get<RawImage>();
  auto shownKey = [&] {
    const auto* media = dynamic_cast<const MediaTexture*>(preview.texture.get());
    return media ? media->key() : std::string("(none)");
  };
  h.app.backend().headlessStorage().FailPlayback(video);
  h.app.Frames(1);
  ASSERT_EQ(shownKey(), "(none)");
  const std::string key = h.app.backend().headlessStorage().AddPicked("video bytes");
  h.app.engine().PickFile(h.app.Object("Canvas/Form/Video"),
                          PickedFile{"clip.mp4", key, 640, 360, ""});
  h.app.Frames(1);
  EXPECT_EQ(shownKey(), key);
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved");
}

// "Remove video" shows only while the caller has a video; it drops the stored video: the
// preview shows the chosen photo, the caller is saved without the video, and with no video
// left it changes nothing.
TEST(CallerSetup, RemoveVideoDropsTheVideoAndShowsThePicture) {
  CallerHarness h("setup");
  GameObject& remove = h.app.Object("Canvas/Form/RemoveVideo");
  EXPECT_FALSE(remove.activeSelf()) << "shown without a video";
  HeadlessStorage& storage = h.app.backend().headlessStorage();
  const std::string photo = storage.AddPicked("photo bytes");
  h.app.engine().PickFile(h.app.Object("Canvas/Form/Photo"),
                          PickedFile{"face.png", photo, 800, 600, ""});
  const std::string video = storage.AddPicked("video bytes");
  h.app.engine().PickFile(h.app.Object("Canvas/Form/Video"),
                          PickedFile{"clip.mp4", video, 640, 360, ""});
  h.app.Frames(1);
  EXPECT_TRUE(remove.activeSelf());
  EXPECT_EQ(remove.Get<Button>()->label, "Remove video");
  const RawImage& preview = *h.app.Object("Canvas/Preview/PreviewPicture").Get<RawImage>();
  h.app.engine().Press(remove);
  h.app.Frames(1);
  EXPECT_FALSE(remove.activeSelf());
  std::string problem;
  const auto stored = LastUsedOf(h.Stored(), problem);
  ASSERT_TRUE(stored) << problem;
  EXPECT_TRUE(stored->video.key.empty());
  EXPECT_EQ(stored->photo, (StoredMedia{photo, 800, 600}));
  const auto* shown = preview.texture ? preview.texture->media() : nullptr;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->key(), photo);
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved");
  const std::string write = "call storage.write \"caller-profile\" [\"" + photo + "\"]";
  EXPECT_EQ(h.Lines(write), 1u);
  h.app.engine().Press(h.app.Object("Canvas/Form/RemoveVideo"));
  h.app.Frames(1);
  EXPECT_EQ(h.Lines(write), 1u);
}

// The first delay the user picks asks once whether the app may notify, saying why; "Now" and
// later picks do not ask.
TEST(CallerSetup, TheFirstDelayPickedAsksToNotifyOnce) {
  CallerHarness h("setup");
  Engine& e = h.app.engine();
  for (int delay : {0, 3, 0, 4}) {
    e.Choose(h.app.Object("Canvas/Form/Delay"), delay);
    h.app.Frames(1);
    if (delay == 3) EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, kNotifyReason);
  }
  EXPECT_EQ(h.Lines("call device.askNotify"), 1u);
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved");
}

}  // namespace
}  // namespace cs
