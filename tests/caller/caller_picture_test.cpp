// The caller's picture on the set-up preview and the answered call.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "caller/caller_picture.h"
#include "caller/live_look.h"
#include "caller_harness.h"
#include "engine/layout.h"
#include "platform/media_limits.h"
#include "support/test_folder.h"

namespace cs {
namespace {

namespace fs = std::filesystem;
using testing::CallerHarness;
using testing::kLook;
using testing::LastUsedOf;
using testing::RecordOf;
using testing::TestApp;
using testing::TestFolder;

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
    const std::string video = profile.video.key;
    const RawImage& view = *h.app.Object(c.view).Get<RawImage>();
    auto shownKey = [&] {
      const auto* media = dynamic_cast<const MediaTexture*>(view.texture.get());
      return media ? media->key() : std::string("(none)");
    };
    EXPECT_EQ(shownKey(), video) << what;
    const bool call = std::string(c.scene) == "call";
    const auto* look =
        call ? static_cast<const LiveLook*>(h.app.Object(kLook).FindComponent("LiveLook"))
             : nullptr;
    if (call) {
      // The caller's video shows on the answered call, standing still.
      testing::AnswerCall(h.app);
      EXPECT_TRUE(h.app.Object(c.view).activeInHierarchy()) << what;
      EXPECT_FALSE(look->playing) << what;
      EXPECT_EQ(h.app.Object(kLook).rect().localScale, (Vec3{1, 1, 1})) << what;
    }
    h.app.backend().headlessStorage().FailPlayback("media-other");
    h.app.Frames(1);
    EXPECT_EQ(shownKey(), video) << what << ": another video failed";

    h.app.backend().headlessStorage().FailPlayback(video);
    h.app.Frames(1);
    EXPECT_EQ(h.Lines("event storage.unplayable \"" + video + "\""), 1u) << what;
    EXPECT_EQ(shownKey(), c.photo ? profile.photo.key : "(none)") << what;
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
    const auto stored = LastUsedOf(h.Stored(), problem);
    ASSERT_TRUE(stored) << problem;
    EXPECT_EQ(stored->video.key, video) << what << ": the video stays stored";
  }
}

// A stored photo or video whose file has gone: the caller shows the default picture with one
// warning, and the next change is saved without it.
TEST(CallerPicture, StoredMediaThatIsGoneGivesTheDefaultPictureAndBlocksNoSave) {
  const struct {
    const char* scene;
    const char* view;
  } screens[] = {
      {"setup", "Canvas/Preview/PreviewPicture"},
      {"call", "Canvas/CallAnsweredPanel/CallerFrame/CallerLook/CallerView"},
  };
  const struct {
    bool photo, video;
    const char* warning;
  } media[] = {
      {true, false, "The caller's stored photo is missing: the default picture is shown"},
      {false, true, "The caller's stored video is missing: the caller's picture is shown"},
      {true, true, "The caller's stored photo and video are missing: the default picture is shown"},
  };
  for (const auto& screen : screens) {
    for (const auto& m : media) {
      const std::string what = std::string(screen.scene) + ": " + m.warning;
      const TestFolder folder;
      {
        TestApp first;
        first.backend().headlessStorage().SetDirectory((folder / "data").string());
        CallerProfile profile;
        profile.avatar = static_cast<int>(CallerProfile::kAvatarCount);
        profile.photo = {first.backend().headlessStorage().AddPicked("photo"), 800, 600};
        profile.video = {first.backend().headlessStorage().AddPicked("video"), 640, 360};
        first.engine().service<StorageService>().Write(kProfileKey, RecordOf(profile),
                                                       profile.media());
        if (m.photo) fs::remove(folder / "data" / "media" / profile.photo.key);
        if (m.video) fs::remove(folder / "data" / "media" / profile.video.key);
      }
      TestApp app;
      app.backend().headlessStorage().SetDirectory((folder / "data").string());
      app.LoadAppScene(screen.scene);
      app.Frames(2);
      EXPECT_EQ(app.Texts(TraceKind::Warn), std::vector<std::string>{m.warning}) << what;
      const auto* shown =
          dynamic_cast<const MediaTexture*>(app.Object(screen.view).Get<RawImage>()->texture.get());
      // What is left shows: the video, else the photo, else the default picture.
      EXPECT_EQ(app.Object(screen.view).Get<RawImage>()->placeholder, kAvatars[0].sprite) << what;
      if (m.photo && m.video) {
        EXPECT_EQ(shown, nullptr) << what;
      } else {
        ASSERT_NE(shown, nullptr) << what;
        EXPECT_EQ(shown->video(), !m.video) << what;
      }
      if (std::string(screen.scene) != "setup") continue;
      app.engine().TypeText(app.Object("Canvas/Form/Name"), "Sam");
      app.Frames(1);
      EXPECT_EQ(app.Object("Canvas/Form/Status").Get<Text>()->text, "Saved") << what;
      std::string problem;
      const auto stored = LastUsedOf(
          app.engine().service<StorageService>().Read(kProfileKey).value_or(""), problem);
      ASSERT_TRUE(stored) << what << ": " << problem;
      EXPECT_EQ(stored->name, "Sam") << what;
      EXPECT_EQ(stored->photo.key.empty(), m.photo) << what;
      EXPECT_EQ(stored->video.key.empty(), m.video) << what;
    }
  }
}

// What a raw image shows for a caller: the video when it is wanted and there is one, else the
// chosen photo, else nothing over the chosen avatar; and the shape of what it shows.
TEST(CallerPicture, TheVideoThenThePhotoThenTheAvatar) {
  const StoredMedia photo{"media-photo", 800, 600}, video{"media-video", 640, 360};
  const int photoChosen = static_cast<int>(CallerProfile::kAvatarCount);
  const struct {
    const char* what;
    int avatar;
    StoredMedia photo, video;
    bool wantVideo;
    const char* shown;  // the media key, or nullptr for none
    bool isVideo;
    float ratio;
    const char* placeholder;
  } cases[] = {
      {"the video", photoChosen, photo, video, true, "media-video", true, 640.f / 360, "caller"},
      {"the photo, the video not wanted", photoChosen, photo, video, false, "media-photo", false,
       800.f / 600, "caller"},
      {"the photo, no video",
       photoChosen,
       photo,
       {},
       true,
       "media-photo",
       false,
       800.f / 600,
       "caller"},
      {"an avatar with a photo kept", 2, photo, {}, true, nullptr, false, 1, "caller-3"},
      {"an avatar, the video not wanted", 1, {}, video, false, nullptr, false, 1, "caller-2"},
      {"a video of unknown size",
       1,
       {},
       {"media-video", 640, 0},
       true,
       "media-video",
       true,
       1,
       "caller-2"},
  };
  for (const auto& c : cases) {
    CallerProfile profile;
    profile.avatar = c.avatar;
    profile.photo = c.photo;
    profile.video = c.video;
    RawImage image;
    image.texture = std::make_shared<MediaTexture>("media-earlier", false, 1, 1);
    ShowCallerPicture(image, profile, c.wantVideo);
    const MediaTexture* shown = image.texture ? image.texture->media() : nullptr;
    if (c.shown == nullptr) {
      EXPECT_EQ(image.texture, nullptr) << c.what;
    } else {
      ASSERT_NE(shown, nullptr) << c.what;
      EXPECT_EQ(shown->key(), c.shown) << c.what;
      EXPECT_EQ(shown->video(), c.isVideo) << c.what;
    }
    EXPECT_EQ(image.placeholder, c.placeholder) << c.what;
    EXPECT_FLOAT_EQ(CallerPictureRatio(profile, c.wantVideo), c.ratio) << c.what;
    // Shown again, the same media keeps its texture: a playing video is not started over.
    const auto before = image.texture;
    ShowCallerPicture(image, profile, c.wantVideo);
    EXPECT_EQ(image.texture, before) << c.what;
  }
}

// On a landscape phone the caller's picture is far taller than the screen: the part that
// shows holds the face (the eyes, a little above the middle of a portrait photo or video, in the
// middle of an avatar), below the top bar with the name and timer.
TEST(CallerPicture, OnALandscapeScreenTheFaceShowsBelowTheTopBar) {
  const int photoChosen = static_cast<int>(CallerProfile::kAvatarCount);
  const struct {
    const char* what;
    int avatar;
    StoredMedia photo, video;
    float eyes;  // where the eyes are, as a fraction of the picture's height
  } cases[] = {
      {"a portrait photo", photoChosen, {"media-photo", 600, 800}, {}, 0.38f},
      {"a square photo", photoChosen, {"media-photo", 800, 800}, {}, 0.4f},
      {"a portrait video", 0, {}, {"media-video", 360, 640}, 0.38f},
      {"an avatar", 0, {}, {}, 0.47f},
  };
  const std::pair<float, float> screens[] = {{568, 320}, {740, 360}, {844, 390}};
  for (const auto& c : cases) {
    CallerProfile profile;
    profile.avatar = c.avatar;
    profile.photo = c.photo;
    profile.video = c.video;
    CallerHarness h("call", &profile);
    testing::AnswerCall(h.app);
    for (auto [w, h2] : screens) {
      const std::string what =
          std::string(c.what) + " at " + std::to_string(int(w)) + "x" + std::to_string(int(h2));
      const Rect picture = ScreenRect(h.app.Object(std::string(kLook) + "/CallerView"), w, h2);
      const Rect bar = ScreenRect(h.app.Object("Canvas/CallAnsweredPanel/TopBar"), w, h2);
      const float eyes = picture.y + picture.h * c.eyes;
      EXPECT_GT(eyes, bar.y + bar.h + 16) << what << ": the eyes at " << eyes;
      EXPECT_LT(eyes, h2 * 0.6f) << what << ": the eyes at " << eyes;
    }
  }
}

}  // namespace
}  // namespace cs
