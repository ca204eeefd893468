// The in-call buttons: mute, and the camera off and on.
#include <gtest/gtest.h>

#include <string>

#include "caller_harness.h"
#include "engine/presentation.h"

namespace cs {
namespace {

using testing::CallerHarness;
using testing::kPanel;

TEST(CallControls, MuteSilencesTheCallAndCameraOffStopsTheCameraAndShowsThePlaceholder) {
  CallerHarness h("call");
  testing::AnswerCall(h.app);
  GameObject& mute = h.app.Object(std::string(kPanel) + "/Mute");
  h.app.engine().Press(mute);
  EXPECT_EQ(h.app.Object("Logic").Get<AudioSource>()->volume, 0.0f);
  EXPECT_EQ(Describe(AccessibilityOf(mute)), R"(role=button name="Mute" pressed=true)");
  h.app.engine().Press(mute);
  EXPECT_EQ(h.app.Object("Logic").Get<AudioSource>()->volume, 1.0f);
  EXPECT_EQ(Describe(AccessibilityOf(mute)), R"(role=button name="Mute" pressed=false)");

  // The camera itself stops while it is off, and plays again when it is turned on.
  GameObject& camera = h.app.Object(std::string(kPanel) + "/Camera");
  const std::size_t plays = h.Lines("call camera.play \"Front Camera\"");
  ASSERT_EQ(plays, 1u);
  h.app.engine().Press(camera);
  EXPECT_FALSE(h.app.Object(std::string(kPanel) + "/SelfFrame/SelfMirror/SelfView").activeSelf());
  EXPECT_TRUE(h.app.Object(std::string(kPanel) + "/SelfFrame/CameraOff").activeSelf());
  EXPECT_EQ(Describe(AccessibilityOf(camera)), R"(role=button name="Camera off" pressed=true)");
  EXPECT_EQ(h.Lines("call camera.stop \"Front Camera\""), 1u);
  h.app.engine().Press(camera);
  EXPECT_TRUE(h.app.Object(std::string(kPanel) + "/SelfFrame/SelfMirror/SelfView").activeSelf());
  EXPECT_FALSE(h.app.Object(std::string(kPanel) + "/SelfFrame/CameraOff").activeSelf());
  EXPECT_EQ(Describe(AccessibilityOf(camera)), R"(role=button name="Camera off" pressed=false)");
  EXPECT_EQ(h.Lines("call camera.play \"Front Camera\""), plays + 1);
  EXPECT_EQ(h.Lines("call camera.stop \"Front Camera\""), 1u);
}

// A camera that gives no picture (here: none at all) shows as off, its placeholder outside the
// mirror so it reads the right way round; the button asks for it again and it stays off.
TEST(CallControls, ACameraThatGivesNoPictureShowsAsOffWithThePlaceholderUnmirrored) {
  testing::TestApp app;
  app.backend().headlessCamera().devices.clear();
  app.LoadAppScene("call");
  app.Frames(1);
  app.engine().Press(app.Object("Canvas/Incoming/Answer"));
  app.Frames(1);
  GameObject& camera = app.Object(std::string(kPanel) + "/Camera");
  for (int press = 0; press < 2; ++press) {
    EXPECT_FALSE(app.Object(std::string(kPanel) + "/SelfFrame/SelfMirror/SelfView").activeSelf());
    EXPECT_TRUE(app.Object(std::string(kPanel) + "/SelfFrame/CameraOff").activeSelf());
    EXPECT_EQ(Describe(AccessibilityOf(camera)), R"(role=button name="Camera off" pressed=true)")
        << "after " << press << " presses";
    app.engine().Press(camera);
    app.Frames(1);
  }
}

// Unmuting gives the call's sound back the volume it had, whatever that was.
TEST(CallControls, UnmuteRestoresTheVolumeBeforeTheMute) {
  for (float volume : {0.5f, 0.25f, 1.0f}) {
    CallerHarness h("call");
    testing::AnswerCall(h.app);
    AudioSource& sound = *h.app.Object("Logic").Get<AudioSource>();
    sound.volume = volume;
    GameObject& mute = h.app.Object(std::string(kPanel) + "/Mute");
    for (int round = 0; round < 2; ++round) {
      h.app.engine().Press(mute);
      EXPECT_EQ(sound.volume, 0.0f) << volume;
      h.app.engine().Press(mute);
      EXPECT_EQ(sound.volume, volume) << volume << ", round " << round;
    }
  }
}

}  // namespace
}  // namespace cs
