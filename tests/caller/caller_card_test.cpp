// The stored caller in the call: name, words, ringtone and the rings' vibration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;
using testing::TestApp;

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
    if (c.record) app.engine().service<StorageService>().Write(kProfileKey, c.record, {});
    app.LoadAppScene("call");
    app.Frames(2);
    EXPECT_EQ(app.Texts(TraceKind::Warn), std::vector<std::string>{c.warning});
    EXPECT_EQ(app.Object("Canvas/Incoming/CallerName").Get<Text>()->text, "Alex Morgan");
    EXPECT_TRUE(app.Texts(TraceKind::Error).empty());
  }
}

// The rings keep to every three seconds from the first whatever the frames' length: the
// third rings on the first frame at or after 6 s, though no frame falls on 3 s.
TEST(CallerCard, RingsStayThreeSecondsApartWithLongFrames) {
  const struct {
    float frame;
    int framesToSixSeconds;
  } cases[] = {{0.4f, 15}, {0.7f, 9}, {1.25f, 5}};
  for (const auto& c : cases) {
    CallerHarness h("call");  // the first ring is on this first frame
    const std::string ring = "call device.vibrate \"400 200 400 2000\"";
    h.app.Frames(c.framesToSixSeconds - 1, c.frame);
    EXPECT_EQ(h.Lines(ring), 2u) << c.frame << " s frames, before 6 s";
    h.app.Frames(1, c.frame);
    EXPECT_EQ(h.Lines(ring), 3u) << c.frame << " s frames, at 6 s";
  }
}

}  // namespace
}  // namespace cs
