/*
 * Checks how Webcam chooses a camera, shows it in two pictures and keeps them upright. Tests set
 * the devices, screen size or picture on the headless backend, load a scene made by CameraScene
 * and run frames. The start hook picks the device and hands out its texture; later frames apply
 * the picture's ratio, mirroring and angle to the main and the popup picture. The tests with
 * missing references use error counts to tell a failure at the start, reported once, from one that
 * returns every frame.
 */
#include <gtest/gtest.h>

#include "call/webcam.h"
#include "call_app.h"

namespace cs {
namespace {

using testing::CallApp;

// A main picture and a popup picture, each a raw image with an aspect-ratio fitter.
std::string CameraScene(const std::string& fields) {
  // Frame is inactive, so the popup picture sits in a hidden branch and must still be kept up to
  // date. NoImage is there to be a Popup reference without a raw image.
  return R"({"objects": [
    {"name": "Main", "rawImage": {}, "aspectRatioFitter": {}},
    {"name": "Frame", "active": false, "children": [
      {"name": "Popup", "rawImage": {}, "aspectRatioFitter": {}}]},
    {"name": "NoImage"},
    {"name": "Logic", "components": [{"type": "Webcam", "fields": {)" +
         fields + "}}]}]}";
}

const std::string kAllFields =
    R"("background": "Main", "fit": "Main", "backgroundpopup": "Frame/Popup",
       "fitpopup": "Frame/Popup", "Popup": "Frame/Popup", "frontFacing": true)";

TEST(Webcam, PicksTheFirstDeviceWithTheWantedFacing) {
  // With two matches the first in the list wins. A list holding only the other facing gives no
  // camera rather than a substitute.
  struct Case {
    std::vector<CameraDevice> devices;
    bool frontFacing;
    const char* chosen;  // nullptr: no camera
  } cases[] = {
      {{{"back", false}, {"front1", true}, {"front2", true}}, true, "front1"},
      {{{"front1", true}, {"back1", false}, {"back2", false}}, false, "back1"},
      {{{"front1", true}}, false, nullptr},
      {{}, true, nullptr},
  };
  for (const Case& c : cases) {
    CallApp app;
    // Devices and screen size must be set before the scene runs, because the choice is made once
    // at the start.
    app.backend().headlessCamera().devices = c.devices;
    app.backend().headlessScreen().w = 720;
    app.backend().headlessScreen().h = 1280;
    // kAllFields already sets frontFacing to true, so the false case adds the key a second time
    // and relies on the later one winning.
    app.LoadScene("call",
                  CameraScene(kAllFields + (c.frontFacing ? "" : R"(, "frontFacing": false)")));
    app.Frames(2);
    auto& webcam = app.ComponentAt<Webcam>("Logic", "Webcam");
    EXPECT_EQ(webcam.camAvailable(), c.chosen != nullptr);
    if (c.chosen != nullptr) {
      EXPECT_EQ(app.Count(TraceKind::Call, "screen.size 720 1280"), 1u);
      // The camera is created at the size the screen reported, here 720 by 1280.
      EXPECT_EQ(
          app.Count(TraceKind::Call, "camera.create \"" + std::string(c.chosen) + "\" 720 1280"),
          1u);
      EXPECT_EQ(app.Count(TraceKind::Call, "camera.play \"" + std::string(c.chosen) + "\""), 1u);
      EXPECT_NE(app.Object("Main").Get<RawImage>()->texture, nullptr);
      // Both pictures show the same texture, so one camera feeds them both.
      EXPECT_EQ(app.Object("Frame/Popup").Get<RawImage>()->texture,
                app.Object("Main").Get<RawImage>()->texture);
    } else {
      // Only the scene load and the device list the choice was made from.
      EXPECT_EQ(app.Texts(TraceKind::Call).size(), 2u);
      EXPECT_EQ(app.Object("Main").Get<RawImage>()->texture, nullptr);
    }
    // Finding no suitable camera is a normal outcome, not an error.
    EXPECT_TRUE(app.Texts(TraceKind::Error).empty());
  }
}

TEST(Webcam, KeepsBothPicturesUprightEveryFrame) {
  // The ratio is width / height whatever the angle, vertical is -1 for a mirrored picture, and
  // rotation is the negated angle. The second row, 1280x720 mirrored at 90, gives a ratio of about
  // 1.78, a y scale of -1 and a z rotation of -90. In the last row 2147483647 has no exact float,
  // so the expected value rounds to -2147483648.
  struct Case {
    int width, height;
    bool mirrored;
    int angle;
    float ratio, vertical, rotation;
  } cases[] = {
      {1280, 720, false, 0, 1280.0f / 720.0f, 1, 0},
      {1280, 720, true, 90, 1280.0f / 720.0f, -1, -90},
      {640, 480, false, 270, 640.0f / 480.0f, 1, -270},
      // The extremes of the reported angle: negating the lowest int overflows an int.
      {640, 480, false, -2147483647 - 1, 640.0f / 480.0f, 1, 2147483648.0f},
      {640, 480, false, 2147483647, 640.0f / 480.0f, 1, -2147483647.0f},
  };
  // One app runs through all the rows, so each frame has to overwrite what the row before it left,
  // including a flipped scale.
  CallApp app;
  app.LoadScene("call", CameraScene(kAllFields));
  app.Frames(1);
  for (const Case& c : cases) {
    // The camera changes while it runs: the next frame applies it.
    app.backend().headlessCamera().picture = CameraPicture{c.width, c.height, c.mirrored, c.angle};
    app.Frames(1);
    for (const char* path : {"Main", "Frame/Popup"}) {
      GameObject& picture = app.Object(path);
      EXPECT_EQ(picture.Get<AspectRatioFitter>()->aspectRatio, c.ratio) << path;
      EXPECT_EQ(picture.rect().localScale, (Vec3{1, c.vertical, 1})) << path;
      EXPECT_EQ(picture.rect().localRotation, (Vec3{0, 0, c.rotation})) << path;
    }
  }
  // Back to the default camera: both fitters take its 16:9 picture's ratio on the next frame.
  app.backend().headlessCamera().picture = CameraPicture{};
  app.Frames(1);
  for (const char* path : {"Main", "Frame/Popup"}) {
    EXPECT_FLOAT_EQ(app.Object(path).Get<AspectRatioFitter>()->aspectRatio, 16.0f / 9.0f) << path;
  }
  // Cleared so that the empty trace below speaks for goToPopUP alone.
  app.ClearTrace();
  app.ComponentAt<Webcam>("Logic", "Webcam").goToPopUP();
  EXPECT_TRUE(app.entries().empty());
}

TEST(Webcam, MissingBackgroundStopsBeforeAnyDeviceIsLookedAt) {
  CallApp app;
  app.LoadScene("call",
                CameraScene(R"("fit": "Main", "Popup": "Frame/Popup", "frontFacing": true)"));
  app.Frames(3);
  // backgroundpopup and fitpopup are missing as well, yet the one error names only 'background':
  // the start stops at the first gap, and the frames after it stay silent without a camera.
  EXPECT_EQ(app.Texts(TraceKind::Error).size(), 1u);  // the start hook only
  EXPECT_NE(app.Texts(TraceKind::Error)[0].find("'background'"), std::string::npos);
  EXPECT_EQ(app.Count(TraceKind::Call, "camera.create \"Front Camera\" 1080 1920"), 0u);
}

// Popup receives the texture, while backgroundpopup is the object that gets turned. Here they
// differ, so Frame/Popup stays without a texture but is still rotated.
TEST(Webcam, PopupWithoutRawImageLeavesTheMainPictureLive) {
  for (const char* popup : {R"("Popup": "NoImage")", R"("Popup": null)"}) {
    CallApp app;
    app.LoadScene("call", CameraScene(R"("background": "Main", "fit": "Main",
        "backgroundpopup": "Frame/Popup", "fitpopup": "Frame/Popup", "frontFacing": true, )" +
                                      std::string(popup)));
    app.backend().headlessCamera().picture.angle = 90;
    app.Frames(3);
    // One error over three frames: it comes from the start, after the main picture already has its
    // texture, and does not stop the later frames.
    EXPECT_EQ(app.Texts(TraceKind::Error).size(), 1u) << popup;
    EXPECT_TRUE(app.ComponentAt<Webcam>("Logic", "Webcam").camAvailable());
    EXPECT_NE(app.Object("Main").Get<RawImage>()->texture, nullptr);
    EXPECT_EQ(app.Object("Frame/Popup").Get<RawImage>()->texture, nullptr);
    EXPECT_EQ(app.Object("Frame/Popup").rect().localRotation, (Vec3{0, 0, -90}));
  }
}

// The rows show the order within a frame: main fitter, main turn, then the popup's steps. Without
// fit nothing is turned; without backgroundpopup or fitpopup the main picture is already turned
// when the frame stops.
TEST(Webcam, MissingFitterStopsTheFrameAtThatStep) {
  struct Case {
    const char* fields;
    bool mainTurned, popupTurned;
  } cases[] = {
      {R"("background": "Main", "backgroundpopup": "Frame/Popup", "fitpopup": "Frame/Popup",
          "Popup": "Frame/Popup", "frontFacing": true)",
       false, false},
      {R"("background": "Main", "fit": "Main", "fitpopup": "Frame/Popup",
          "Popup": "Frame/Popup", "frontFacing": true)",
       true, false},
      {R"("background": "Main", "fit": "Main", "backgroundpopup": "Frame/Popup",
          "Popup": "Frame/Popup", "frontFacing": true)",
       true, false},
  };
  for (const Case& c : cases) {
    CallApp app;
    app.LoadScene("call", CameraScene(c.fields));
    // A nonzero angle lets the checks tell a turned picture, at -90, from one the frame never
    // reached, still at 0.
    app.backend().headlessCamera().picture.angle = 90;
    app.Frames(4);
    EXPECT_EQ(app.Texts(TraceKind::Error).size(), 4u) << c.fields;  // one per frame
    EXPECT_EQ(app.Object("Main").rect().localRotation.z, c.mainTurned ? -90.0f : 0.0f);
    EXPECT_EQ(app.Object("Frame/Popup").rect().localRotation.z, c.popupTurned ? -90.0f : 0.0f);
  }
}

}  // namespace
}  // namespace cs
