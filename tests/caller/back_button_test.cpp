// The phone's Back: a press of the shown screen's button, captured once per scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;

TEST(BackButton, BackDoesWhatTheShownScreensButtonDoes) {
  const struct {
    const char* what;
    std::vector<const char*> presses;  // before the Back, each followed by `frames`
    int frames;
    std::vector<std::string> expected;  // call lines after the Back, in order, of these kinds
  } cases[] = {
      {"while ringing: Decline", {}, 1, {"call scene.load \"menu\""}},
      {"while connecting: Hang up", {"Canvas/Incoming/Answer"}, 1, {"call scene.load \"menu\""}},
      {"in the call: End call",
       {"Canvas/Incoming/Answer"},
       120,
       {"call object.activate \"Canvas/Ended\"",
        "call object.deactivate \"Canvas/CallAnsweredPanel\""}},
      {"once the call ended: Close",
       {"Canvas/Incoming/Answer", "Canvas/CallAnsweredPanel/EndCall"},
       120,
       {"call scene.load \"menu\""}},
  };
  for (const auto& c : cases) {
    CallerHarness h("call");
    for (const char* path : c.presses) {
      h.app.engine().Press(h.app.Object(path));
      h.app.Frames(c.frames);
    }
    h.app.Frames(1);
    h.app.ClearTrace();
    h.app.engine().service<DeviceService>().PressBack();
    std::vector<std::string> seen;
    for (const std::string& line : h.app.Lines()) {
      for (const std::string& want : c.expected) {
        if (line.rfind(want, 0) == 0 && (seen.empty() || seen.back() != want)) seen.push_back(want);
      }
    }
    EXPECT_EQ(seen, c.expected) << c.what;
    // One Back presses one button: the screen it shows does not take the same Back.
    const std::string menu = "call scene.load \"menu\"";
    EXPECT_EQ(h.Lines(menu), std::size_t(std::count(c.expected.begin(), c.expected.end(), menu)))
        << c.what;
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
