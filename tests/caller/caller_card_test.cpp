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
    if (c.record) app.engine().storage().Write(kProfileKey, c.record, {});
    app.LoadAppScene("call");
    app.Frames(2);
    EXPECT_EQ(app.Texts(TraceKind::Warn), std::vector<std::string>{c.warning});
    EXPECT_EQ(app.Object("Canvas/Incoming/CallerName").Get<Text>()->text, "Alex Morgan");
    EXPECT_TRUE(app.Texts(TraceKind::Error).empty());
  }
}

}  // namespace
}  // namespace cs
