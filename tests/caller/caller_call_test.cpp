// The caller's components in the app's own scenes: the set-up screen, the call showing the
// stored caller, the scheduled ring, the two views, the in-call buttons and Back.
#include <gtest/gtest.h>

#include <algorithm>

#include "caller/caller_profile.h"
#include "caller/live_look.h"
#include "caller/profile_store.h"
#include "platform/media_limits.h"
#include "platform/storage_service.h"
#include "support/test_app.h"

namespace cs {
namespace {

using testing::TestApp;

constexpr const char* kPanel = "Canvas/CallAnsweredPanel";
constexpr const char* kLook = "Canvas/CallAnsweredPanel/CallerFrame/CallerLook";

struct CallerHarness {
  // Stores `profile` (unless none), then loads `scene` and runs its first frame.
  explicit CallerHarness(const char* scene, const CallerProfile* profile = nullptr) {
    if (profile) app.engine().storage().Write(kProfileKey, ProfileToRecord(*profile), {});
    app.LoadAppScene(scene);
    app.Frames(1);
  }
  std::size_t Lines(const std::string& line) const {
    const auto lines = app.Lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }
  std::string Stored() { return app.engine().storage().Read(kProfileKey).value_or(""); }
  TestApp app;
};

TEST(CallerSetup, ChangesAreSavedAndPreviewedAtOnce) {
  CallerHarness h("setup");
  EXPECT_EQ(h.app.Object("Canvas/Form/Name").Get<TextField>()->value, "Alex Morgan");
  h.app.engine().TypeText(h.app.Object("Canvas/Form/Name"), "Sam Rivera");
  h.app.engine().Choose(h.app.Object("Canvas/Form/Ringtone"), 1);
  h.app.engine().Choose(h.app.Object("Canvas/Form/Delay"), 2);
  h.app.Frames(1);
  EXPECT_EQ(h.app.Object("Canvas/Preview/PreviewName").Get<Text>()->text, "Sam Rivera");
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved");
  std::string problem;
  const auto stored = ProfileFromRecord(h.Stored(), problem);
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
      {"empty name", [](Engine& e) { e.TypeText(*e.FindPath("Canvas/Form/Name"), "  "); },
       "Enter the caller's name."},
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

TEST(CallerSetup, APickedPhotoBecomesThePictureAndAFullStorageKeepsThePreviousCaller) {
  CallerHarness h("setup");
  h.app.engine().TypeText(h.app.Object("Canvas/Form/Name"), "Sam");
  h.app.Frames(1);
  const std::string before = h.Stored();
  const std::string key = h.app.backend().headlessStorage().AddPicked("picture bytes");
  h.app.backend().headlessStorage().full = true;
  h.app.engine().PickFile(h.app.Object("Canvas/Form/Photo"),
                          PickedFile{"face.png", key, 800, 600, ""});
  h.app.Frames(1);
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text,
            "There is no room left to save the caller; the previous one is kept.");
  EXPECT_EQ(h.Stored(), before);
  EXPECT_EQ(h.Lines("event storage.failed \"caller-profile\" \"There is no room left to save the "
                    "caller; the previous one is kept.\""),
            1u);

  h.app.backend().headlessStorage().full = false;
  h.app.engine().TypeText(h.app.Object("Canvas/Form/Name"), "Sam Rivera");
  h.app.Frames(1);
  std::string problem;
  const auto stored = ProfileFromRecord(h.Stored(), problem);
  ASSERT_TRUE(stored) << problem;
  EXPECT_TRUE(stored->usesPhoto());
  EXPECT_EQ(stored->photo, (StoredMedia{key, 800, 600}));
  EXPECT_EQ(h.app.Object("Canvas/Form/Picture").Get<Choice>()->selected, 3);
  const auto* shown = dynamic_cast<const MediaTexture*>(
      h.app.Object("Canvas/Preview/PreviewPicture").Get<RawImage>()->texture.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->key(), key);
}

// A stored video that fails only once it plays: the set-up preview and the answered call
// show the chosen picture instead (the photo when there is one, else the avatar), the set-up
// screen says why, and the video stays stored.
TEST(CallerPicture, AVideoThatCannotBePlayedGivesWayToTheChosenPicture) {
  const struct {
    const char* scene;
    const char* view;
    bool photo;
  } cases[] = {
      {"setup", "Canvas/Preview/PreviewPicture", true},
      {"setup", "Canvas/Preview/PreviewPicture", false},
      {"call", "Canvas/CallAnsweredPanel/CallerFrame/CallerLook/CallerView", true},
      {"call", "Canvas/CallAnsweredPanel/CallerFrame/CallerLook/CallerView", false},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.scene) + (c.photo ? " with a photo" : " with an avatar");
    CallerProfile profile;
    profile.avatar = c.photo ? static_cast<int>(CallerProfile::kAvatarCount) : 1;
    if (c.photo) profile.photo = {"media-photo", 800, 600};
    profile.video = {"media-video", 640, 360};
    CallerHarness h(c.scene, &profile);
    const RawImage& view = *h.app.Object(c.view).Get<RawImage>();
    auto shownKey = [&] {
      const auto* media = dynamic_cast<const MediaTexture*>(view.texture.get());
      return media ? media->key() : std::string("(none)");
    };
    EXPECT_EQ(shownKey(), "media-video") << what;
    const bool call = std::string(c.scene) == "call";
    const auto* look =
        call ? static_cast<const LiveLook*>(h.app.Object(kLook).FindComponent("LiveLook"))
             : nullptr;
    if (call) {
      // The caller's video shows on the answered call, standing still.
      h.app.engine().Press(h.app.Object("Canvas/Incoming/Answer"));
      h.app.Frames(30);
      EXPECT_TRUE(h.app.Object(c.view).activeInHierarchy()) << what;
      EXPECT_FALSE(look->playing) << what;
      EXPECT_EQ(h.app.Object(kLook).rect().localScale, (Vec3{1, 1, 1})) << what;
    }
    h.app.backend().headlessStorage().FailPlayback("media-other");
    h.app.Frames(1);
    EXPECT_EQ(shownKey(), "media-video") << what << ": another video failed";

    h.app.backend().headlessStorage().FailPlayback("media-video");
    h.app.Frames(1);
    EXPECT_EQ(h.Lines("event storage.unplayable \"media-video\""), 1u) << what;
    EXPECT_EQ(shownKey(), c.photo ? "media-photo" : "(none)") << what;
    if (!c.photo) {
      EXPECT_EQ(view.placeholder, kAvatars[1].sprite) << what;
    }
    if (!call) {
      EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, media::kVideoUnplayable)
          << what;
    } else {
      EXPECT_EQ(h.app.Texts(TraceKind::Warn), std::vector<std::string>{media::kVideoUnplayable})
          << what;
      h.app.Frames(30);
      EXPECT_TRUE(h.app.Object(c.view).activeInHierarchy()) << what;
      EXPECT_TRUE(look->playing) << what << ": a still picture gets the live look";
      EXPECT_NE(h.app.Object(kLook).rect().localScale, (Vec3{1, 1, 1})) << what;
      EXPECT_FLOAT_EQ(h.app.Object(c.view).Get<AspectRatioFitter>()->aspectRatio,
                      c.photo ? 800.f / 600 : 1)
          << what;
    }
    std::string problem;
    const auto stored = ProfileFromRecord(h.Stored(), problem);
    ASSERT_TRUE(stored) << problem;
    EXPECT_EQ(stored->video.key, "media-video") << what << ": the video stays stored";
  }
}

TEST(CallerCard, TheCallShowsTheStoredCallerAndVibratesInItsRingtonesRhythm) {
  CallerProfile profile;
  profile.name = "Sam Rivera";
  profile.ringtone = 1;
  profile.message = "Hi!";
  profile.reply = "News!";
  CallerHarness h("call", &profile);
  for (const char* path :
       {"Canvas/Incoming/CallerName", "Canvas/CallAnsweredPanel/TopBar/CallerName"}) {
    EXPECT_EQ(h.app.Object(path).Get<Text>()->text, "Sam Rivera") << path;
  }
  EXPECT_EQ(h.app.Object("Canvas/CallAnsweredPanel/Message").Get<Text>()->text, "Hi!");
  EXPECT_EQ(h.app.Object("Canvas/CallAnsweredPanel/Reply").Get<Text>()->text, "News!");
  EXPECT_EQ(h.app.Object("Canvas/Incoming").Get<AudioSource>()->clip->name, "ringtone-chime");
  EXPECT_EQ(h.Lines("call audio.play \"ringtone-chime\""), 1u);
  h.app.Frames(60 * 6 + 30);  // 6.5 s: rings at 0, 3 and 6 s
  EXPECT_EQ(h.Lines("call device.vibrate \"200 100 200 2500\""), 3u);
  h.app.engine().Press(h.app.Object("Canvas/Incoming/Answer"));
  h.app.Frames(2);
  EXPECT_EQ(h.Lines("call device.vibrate \"\""), 1u);
  EXPECT_EQ(h.Lines("call device.fullscreen"), 1u);
}

TEST(CallerCard, MissingOrUnreadableStoredDataGivesTheDefaultCallerAndOneWarning) {
  const struct {
    const char* record;
    const char* warning;
  } cases[] = {
      {nullptr, "No saved caller: the default caller is used"},
      {"{\"version\":1,\"name\":",
       "The saved caller cannot be read (the record is not a JSON "
       "object): the default caller is used"},
  };
  for (const auto& c : cases) {
    TestApp app;
    if (c.record) app.engine().storage().Write(kProfileKey, c.record, {});
    app.LoadAppScene("call");
    app.Frames(2);
    EXPECT_EQ(app.Texts(TraceKind::Warn), std::vector<std::string>{c.warning});
    EXPECT_EQ(app.Object("Canvas/Incoming/CallerName").Get<Text>()->text, "Alex Morgan");
    EXPECT_TRUE(app.Texts(TraceKind::Error).empty());
  }
}

TEST(CallCountdown, AScheduledCallRingsAtItsDelayToTheFrameAndCancelStopsIt) {
  CallerProfile profile;
  profile.delay = 2;  // 10 s
  for (const bool cancel : {false, true}) {
    CallerHarness h("call", &profile);
    EXPECT_FALSE(h.app.Object("Canvas/Incoming").activeSelf());
    EXPECT_TRUE(h.app.Object("Canvas/Waiting").activeSelf());
    EXPECT_EQ(h.app.Object("Canvas/Waiting/Countdown").Get<Text>()->text, "Calling in 0:10");
    EXPECT_EQ(h.Lines("call audio.play \"ringtone\""), 0u);
    h.app.Frames(60);
    EXPECT_EQ(h.app.Object("Canvas/Waiting/Countdown").Get<Text>()->text, "Calling in 0:09");
    if (cancel) {
      h.app.engine().Press(h.app.Object("Canvas/Waiting/Cancel"));
      h.app.Frames(60 * 12);
      EXPECT_EQ(h.Lines("call audio.play \"ringtone\""), 0u);
      EXPECT_EQ(h.app.engine().activeSceneName(), "menu");
      continue;
    }
    // Scheduled at frame 1 for 10 s later: due at frame 601, not at frame 600.
    h.app.Frames(539);
    EXPECT_FALSE(h.app.Object("Canvas/Incoming").activeSelf());
    h.app.Frames(1);
    EXPECT_TRUE(h.app.Object("Canvas/Incoming").activeSelf());
    EXPECT_FALSE(h.app.Object("Canvas/Waiting").activeSelf());
    EXPECT_EQ(h.Lines("call audio.play \"ringtone\""), 1u);
  }
}

TEST(CallViews, TheCameraIsTheMirroredCornerViewAndATapSwapsTheViews) {
  TestApp app;
  app.backend().headlessPermission().granted = true;
  app.LoadAppScene("call");
  app.Frames(1);
  app.engine().Press(app.Object("Canvas/Incoming/Answer"));
  app.Frames(1);
  const std::string self = std::string(kPanel) + "/SelfFrame";
  const std::string caller = std::string(kPanel) + "/CallerFrame";
  EXPECT_NE(app.Object(self + "/SelfMirror/SelfView").Get<RawImage>()->texture, nullptr);
  EXPECT_EQ(app.Object(self + "/SelfMirror").rect().localScale.x, -1.0f);
  EXPECT_EQ(app.Object(caller + "/CallerLook/CallerView").Get<RawImage>()->texture, nullptr);
  const RectLayout corner = app.Object(self).rect().layout;
  const std::string cornerStyle = app.Object(self).style;

  GameObject& swap = app.Object(std::string(kPanel) + "/SwapViews");
  app.engine().Press(swap);
  EXPECT_EQ(app.Object(caller).style, cornerStyle);
  EXPECT_EQ(app.Object(caller).rect().layout.offsetMin[0], corner.offsetMin[0]);
  EXPECT_EQ(app.Object(self).rect().layout.offsetMin[0], 0.0f);
  app.engine().Press(swap);
  EXPECT_EQ(app.Object(self).style, cornerStyle);
  EXPECT_EQ(app.Object(self).rect().layout.offsetMin[0], corner.offsetMin[0]);
}

TEST(CallControls, MuteSilencesTheCallAndCameraOffStopsTheCameraAndShowsThePlaceholder) {
  CallerHarness h("call");
  h.app.engine().Press(h.app.Object("Canvas/Incoming/Answer"));
  h.app.Frames(1);
  GameObject& mute = h.app.Object(std::string(kPanel) + "/Mute");
  h.app.engine().Press(mute);
  EXPECT_EQ(h.app.Object("Logic").Get<AudioSource>()->volume, 0.0f);
  EXPECT_EQ(mute.Get<Button>()->label, "Unmute");
  EXPECT_EQ(mute.style, "button round icon mute off");
  h.app.engine().Press(mute);
  EXPECT_EQ(h.app.Object("Logic").Get<AudioSource>()->volume, 1.0f);
  EXPECT_EQ(mute.Get<Button>()->label, "Mute");
  EXPECT_EQ(mute.style, "button round icon mute");

  // The camera itself stops while it is off, and plays again when it is turned on.
  GameObject& camera = h.app.Object(std::string(kPanel) + "/Camera");
  const std::size_t plays = h.Lines("call camera.play \"Front Camera\"");
  ASSERT_EQ(plays, 1u);
  h.app.engine().Press(camera);
  EXPECT_FALSE(h.app.Object(std::string(kPanel) + "/SelfFrame/SelfMirror/SelfView").activeSelf());
  EXPECT_TRUE(h.app.Object(std::string(kPanel) + "/SelfFrame/CameraOff").activeSelf());
  EXPECT_EQ(camera.Get<Button>()->label, "Camera on");
  EXPECT_EQ(camera.style, "button round icon camera-toggle off");
  EXPECT_EQ(h.Lines("call camera.stop \"Front Camera\""), 1u);
  h.app.engine().Press(camera);
  EXPECT_TRUE(h.app.Object(std::string(kPanel) + "/SelfFrame/SelfMirror/SelfView").activeSelf());
  EXPECT_FALSE(h.app.Object(std::string(kPanel) + "/SelfFrame/CameraOff").activeSelf());
  EXPECT_EQ(camera.style, "button round icon camera-toggle");
  EXPECT_EQ(h.Lines("call camera.play \"Front Camera\""), plays + 1);
  EXPECT_EQ(h.Lines("call camera.stop \"Front Camera\""), 1u);
}

TEST(CallerCall, WhatNewsIsHiddenOnceAskedUntilRestart) {
  CallerHarness h("call");
  h.app.engine().Press(h.app.Object("Canvas/Incoming/Answer"));
  h.app.engine().Press(h.app.Object(std::string(kPanel) + "/AskAnswer"));
  EXPECT_FALSE(h.app.Object(std::string(kPanel) + "/AskAnswer").activeSelf());
  h.app.engine().Press(h.app.Object(std::string(kPanel) + "/Restart"));
  h.app.Frames(1);
  EXPECT_TRUE(h.app.Object(std::string(kPanel) + "/AskAnswer").activeSelf());
}

TEST(BackButton, BackDoesWhatTheShownScreensButtonDoes) {
  const struct {
    const char* what;
    bool answer;
    std::vector<std::string> expected;  // call lines after the Back, in order, of these kinds
  } cases[] = {
      {"while ringing: Decline", false, {"call scene.load \"menu\""}},
      {"in the call: End call", true, {"call ads.isInterstitialReady", "call scene.load \"menu\""}},
  };
  for (const auto& c : cases) {
    CallerHarness h("call");
    if (c.answer) h.app.engine().Press(h.app.Object("Canvas/Incoming/Answer"));
    h.app.Frames(1);
    h.app.ClearTrace();
    h.app.engine().device().PressBack();
    std::vector<std::string> seen;
    for (const std::string& line : h.app.Lines()) {
      for (const std::string& want : c.expected) {
        if (line.rfind(want, 0) == 0 && (seen.empty() || seen.back() != want)) seen.push_back(want);
      }
    }
    EXPECT_EQ(seen, c.expected) << c.what;
    EXPECT_EQ(h.Lines("event device.back"), 1u) << c.what;
  }
}

// The call scene's three Back buttons (Decline, Cancel, End call) capture Back once; each
// scene load releases it, and the next scene that wants it captures it again.
TEST(BackButton, BackIsCapturedOncePerScene) {
  CallerHarness h("call");
  EXPECT_EQ(h.Lines("call device.captureBack"), 1u);
  h.app.LoadAppScene("menu");
  h.app.Frames(1);
  EXPECT_EQ(h.Lines("call device.captureBack"), 1u);
  h.app.LoadAppScene("call");
  h.app.Frames(1);
  EXPECT_EQ(h.Lines("call device.captureBack"), 2u);
}

}  // namespace
}  // namespace cs
