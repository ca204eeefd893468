// Links that start a call: how they read, and what the menu does with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caller/quick_start_link.h"
#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;

TEST(QuickStartLink, ReadsTheCallerAndTheSecondsEitherMayBeLeftOut) {
  const struct {
    const char* link;
    QuickStartLink call;
  } cases[] = {
      {"call", {"", 0}},
      {"call?", {"", 0}},
      {"call?in=10", {"", 10}},
      {"call?caller=c3", {"c3", 0}},
      {"call?caller=c12&in=60", {"c12", 60}},
      {"call?in=3600&caller=c1", {"c1", 3600}},
      {"call?in=0", {"", 0}},
  };
  for (const auto& c : cases) {
    std::string problem;
    const auto read = ParseQuickStartLink(c.link, problem);
    ASSERT_TRUE(read.has_value()) << c.link << ": " << problem;
    EXPECT_EQ(*read, c.call) << c.link;
  }
}

// A refused link says why in words of the app's own: none of the link's text comes back.
TEST(QuickStartLink, MalformedLinksAreRefusedWithAReasonThatDoesNotRepeatThem) {
  const struct {
    std::string link;
    const char* why;
  } cases[] = {
      {"", "is not one CallStage knows"},
      {"dev", "is not one CallStage knows"},
      {"caller", "is not one CallStage knows"},
      {"callme?in=5", "is not one CallStage knows"},
      {"call?in=3601", "whole seconds from 0 to 3600"},
      {"call?in=-1", "whole seconds from 0 to 3600"},
      {"call?in=1.5", "whole seconds from 0 to 3600"},
      {"call?in=", "whole seconds from 0 to 3600"},
      {"call?in=0010000", "whole seconds from 0 to 3600"},
      {"call?in=99999999999999999999", "whole seconds from 0 to 3600"},
      {"call?in", "whole seconds from 0 to 3600"},
      {"call?caller=", "a caller's id"},
      {"call?caller=c", "a caller's id"},
      {"call?caller=../c1", "a caller's id"},
      {"call?caller=c1%00", "a caller's id"},
      {"call?caller=C1", "a caller's id"},
      {"call?caller=c12345678", "a caller's id"},
      {"call?in=5&in=6", "the time twice"},
      {"call?caller=c1&caller=c2", "the caller twice"},
      {"call?in=5&<script>=1", "a part other than"},
      {"call?in=5&", "a part other than"},
      {"call?&in=5", "a part other than"},
      {"call?" + std::string(300, 'x'), "too long"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseQuickStartLink(c.link, problem).has_value()) << c.link;
    EXPECT_NE(problem.find(c.why), std::string::npos) << c.link << ": " << problem;
    for (const char* echo : {"<script>", "../", "xxx", "callme"}) {
      EXPECT_EQ(problem.find(echo), std::string::npos) << c.link << ": " << problem;
    }
  }
}

// A link opened before the menu shows, or while it shows, starts the stored caller's call of
// its type with the link's delay; the caller it names becomes the one used last.
TEST(QuickStart, ALinkOpensTheCallersCallWithItsDelay) {
  const struct {
    const char* what;
    bool beforeTheMenu;
    bool voice;
    const char* link;
    const char* scene;
    const char* countdown;  // nullptr: rings at once
  } cases[] = {
      {"before the menu, in 10 s", true, false, "call?in=10", "call", "Calling in 0:10"},
      {"while the menu shows, now", false, false, "call", "call", nullptr},
      {"a voice caller by id", false, true, "call?caller=c1&in=60", "voicecall", "Calling in 1:00"},
  };
  for (const auto& c : cases) {
    CallerProfile profile;
    profile.call.voice = c.voice;
    CallerHarness h("setup", &profile);
    DeviceService& device = h.app.engine().service<DeviceService>();
    if (c.beforeTheMenu) device.OpenLink(c.link);
    h.app.LoadAppScene("menu");
    h.app.Frames(2);
    if (!c.beforeTheMenu) {
      EXPECT_EQ(h.app.engine().activeSceneName(), "menu") << c.what;
      device.OpenLink(c.link);
      h.app.Frames(1);
    }
    h.app.Frames(2);
    EXPECT_EQ(h.app.engine().activeSceneName(), c.scene) << c.what;
    EXPECT_EQ(h.app.Object("Canvas/Waiting").activeSelf(), c.countdown != nullptr) << c.what;
    EXPECT_EQ(h.app.Object("Canvas/Incoming").activeSelf(), c.countdown == nullptr) << c.what;
    if (c.countdown) {
      EXPECT_EQ(h.app.Object("Canvas/Waiting/Countdown").Get<Text>()->text, c.countdown);
    }
    EXPECT_TRUE(h.app.Texts(TraceKind::Error).empty()) << c.what;
    // The link's delay was the call's alone: the next call rings as the caller is set up.
    h.app.LoadAppScene(c.scene);
    h.app.Frames(1);
    EXPECT_TRUE(h.app.Object("Canvas/Incoming").activeSelf()) << c.what;
  }
}

// A refused link starts nothing: the menu says why, with one warning, and OK hides it.
TEST(QuickStart, ARefusedLinkIsAMessageOnTheMenu) {
  const struct {
    const char* link;
    const char* message;
  } cases[] = {
      {"call?in=soon",
       "This link cannot start a call: the time must be whole seconds from 0 to 3600."},
      {"call?caller=c9", "This link names a caller who is not on this phone: nothing was started."},
      {"contact", "This link is not one CallStage knows: nothing was started."},
  };
  for (const auto& c : cases) {
    CallerHarness h("menu");
    h.app.engine().service<DeviceService>().OpenLink(c.link);
    h.app.Frames(2);
    EXPECT_EQ(h.app.engine().activeSceneName(), "menu") << c.link;
    EXPECT_TRUE(h.app.Object("Canvas/LinkProblem").activeSelf()) << c.link;
    EXPECT_EQ(h.app.Object("Canvas/LinkProblem/Message").Get<Text>()->text, c.message);
    EXPECT_EQ(h.Lines("warn " + std::string(c.message)), 1u) << c.link;
    h.app.engine().Press(h.app.Object("Canvas/LinkProblem/Dismiss"));
    EXPECT_FALSE(h.app.Object("Canvas/LinkProblem").activeSelf()) << c.link;
  }
}

}  // namespace
}  // namespace cs
