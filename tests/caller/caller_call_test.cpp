// The caller's call scene as a whole: what the call's own components do in it.
#include <gtest/gtest.h>

#include <string>

#include "caller/call_connect.h"
#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;
using testing::kPanel;

TEST(CallerCall, WhatNewsIsHiddenOnceAskedUntilRestart) {
  CallerHarness h("call");
  testing::AnswerCall(h.app);
  h.app.engine().Press(h.app.Object(std::string(kPanel) + "/AskAnswer"));
  EXPECT_FALSE(h.app.Object(std::string(kPanel) + "/AskAnswer").activeSelf());
  h.app.engine().Press(h.app.Object(std::string(kPanel) + "/Restart"));
  h.app.Frames(1);
  EXPECT_TRUE(h.app.Object(std::string(kPanel) + "/AskAnswer").activeSelf());
}

// Answer (or Call back after a missed call) shows a short "Connecting…" screen with the
// caller, then the call, its timer from 00:00; Back while it connects ends the call. The
// video and the voice call connect alike.
TEST(CallerCall, AnAnsweredCallConnectsFirst) {
  const struct {
    const char* scene;
    const char* answered;
    const char* duration;
  } scenes[] = {{"call", kPanel, "Canvas/CallAnsweredPanel/TopBar/Duration"},
                {"voicecall", "Canvas/Answered", "Canvas/Answered/CallerInfo/Duration"}};
  for (const auto& scene : scenes) {
    for (bool missed : {false, true}) {
      const std::string what = std::string(scene.scene) + (missed ? ", called back" : ", answered");
      CallerProfile profile;
      profile.name = "Jo";
      profile.call.voice = scene.scene == std::string("voicecall");
      CallerHarness h(scene.scene, &profile);
      if (missed) h.app.Frames(60 * 46);
      h.app.engine().Press(
          h.app.Object(missed ? "Canvas/Missed/CallBack" : "Canvas/Incoming/Answer"));
      h.app.Frames(1);
      EXPECT_TRUE(h.app.Object("Canvas/Connecting").activeSelf()) << what;
      EXPECT_FALSE(h.app.Object(scene.answered).activeSelf()) << what;
      EXPECT_EQ(h.app.Object("Canvas/Connecting/CallerName").Get<Text>()->text, "Jo") << what;
      EXPECT_EQ(h.app.Object("Canvas/Connecting/Status").Get<Text>()->text, "Connecting…") << what;
      h.app.Frames(static_cast<int>(CallConnect::kConnectSeconds * 60) - 3);
      EXPECT_FALSE(h.app.Object(scene.answered).activeSelf()) << what << ": connected early";
      h.app.Frames(4);
      EXPECT_FALSE(h.app.Object("Canvas/Connecting").activeSelf()) << what;
      EXPECT_TRUE(h.app.Object(scene.answered).activeSelf()) << what;
      EXPECT_EQ(h.app.Object(scene.duration).Get<Text>()->text, "00:00") << what;
      EXPECT_EQ(h.Lines("log call: connecting"), 1u) << what;
      EXPECT_EQ(h.Lines("log call: connected"), 1u) << what;
    }
  }
}

// While the reply is on its way the caller shows as typing; the reply takes its place.
TEST(CallerCall, TheCallerTypesUntilTheReplyShows) {
  CallerHarness h("call");
  testing::AnswerCall(h.app);
  const std::string typing = std::string(kPanel) + "/Typing";
  EXPECT_FALSE(h.app.Object(typing).activeSelf());
  h.app.engine().Press(h.app.Object(std::string(kPanel) + "/AskAnswer"));
  h.app.Frames(1);
  EXPECT_TRUE(h.app.Object(typing).activeSelf());
  h.app.Frames(60 * 2 - 4);
  EXPECT_TRUE(h.app.Object(typing).activeSelf()) << "stopped before the reply";
  EXPECT_FALSE(h.app.Object(std::string(kPanel) + "/Reply").activeSelf());
  h.app.Frames(6);
  EXPECT_TRUE(h.app.Object(std::string(kPanel) + "/Reply").activeSelf());
  EXPECT_FALSE(h.app.Object(typing).activeSelf());
}

}  // namespace
}  // namespace cs
