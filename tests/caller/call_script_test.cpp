// The caller's script in the call: where a line's words show.
#include <gtest/gtest.h>

#include <string>

#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;

// A line shows once: the video call's bubble holds it, so no caption repeats it whatever the
// caller's choice, heard or not; the voice call has no bubble, and its caption follows the
// choice (always shown on a device without voices).
TEST(CallScript, ALineShowsInTheBubbleOrAsACaptionNeverBoth) {
  const struct {
    bool voiceCall;
    bool voices;  // the device has some
    Captions captions;
    bool captioned;
  } cases[] = {
      {false, false, Captions::WhenSilent, false}, {false, true, Captions::Always, false},
      {false, false, Captions::Never, false},      {true, false, Captions::WhenSilent, true},
      {true, false, Captions::Never, true},        {true, true, Captions::Always, true},
      {true, true, Captions::WhenSilent, false},   {true, true, Captions::Never, false},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.voiceCall ? "voice" : "video") +
                             (c.voices ? " call with voices" : " call without voices") +
                             ", captions " + std::to_string(static_cast<int>(c.captions));
    CallerProfile profile;
    profile.message = "Are you free? Call me back.";
    profile.call.voice = c.voiceCall;
    profile.talk.captions = c.captions;
    CallerHarness h(c.voiceCall ? "voicecall" : "call", &profile);
    if (!c.voices) h.app.backend().headlessSpeech().voices.clear();
    testing::AnswerCall(h.app);
    const std::string info = c.voiceCall ? "Canvas/Answered/CallerInfo" : testing::kPanel;
    const GameObject& bubble = h.app.Object(info + "/Message");
    const GameObject& caption = h.app.Object(info + "/Caption");
    EXPECT_EQ(bubble.activeInHierarchy(), !c.voiceCall) << what;
    EXPECT_EQ(bubble.Get<Text>()->text, profile.message) << what;
    EXPECT_EQ(caption.activeInHierarchy(), c.captioned) << what;
    if (c.captioned) EXPECT_EQ(caption.Get<Text>()->text, profile.message) << what;
  }
}

}  // namespace
}  // namespace cs
