/*
 * Checks ShowMSG's delayed answer and its scene restart. showAnswer only schedules RevealAnswer;
 * two seconds later the reveal looks at the message object, activates the answer and plays the
 * sound. MessageHarness loads a small scene with chosen fields, and Run moves time in steps of 0.1
 * s, so a test can stop just before or after a reveal is due. The results are read from the
 * answer's own active flag and from the trace.
 */
#include <gtest/gtest.h>

#include "call/show_msg.h"
#include "call/timer.h"
#include "call_app.h"

namespace cs {
namespace {

using testing::CallApp;

// The fields are pasted between braces as they are, so they must be a comma-separated list of JSON
// members without outer braces. The answer starts inactive, so that a reveal can be seen.
std::string MessageScene(const std::string& fields) {
  return R"({"objects": [
    {"name": "Message"},
    {"name": "Answer", "active": false},
    {"name": "Sound", "audioSource": {}},
    {"name": "Logic", "components": [{"type": "ShowMSG", "fields": {)" +
         fields + "}}]}]}";
}

const std::string kAllFields =
    R"("message": "Message", "answer": "Answer", "AudioSource": "Sound", "audioClip": "answer")";

// A fresh app with the message scene loaded and its first frame run.
struct MessageHarness {
  // The body runs after all members are built, so Load can use app although it is declared last.
  explicit MessageHarness(const std::string& fields = kAllFields) { Load(fields); }
  void Load(const std::string& fields) {
    app.LoadScene("call", MessageScene(fields));
    app.Frames(1);
    // Drops the lines of the load and the first frame, so counts and line lists start from
    // nothing.
    app.ClearTrace();
  }
  ShowMSG& component() { return app.ComponentAt<ShowMSG>("Logic", "ShowMSG"); }
  bool answerShown() { return app.Object("Answer").activeSelf(); }
  std::size_t sounds() { return app.Count(TraceKind::Call, "audio.playOneShot \"answer\" 1"); }
  // Frames of 0.1 s.
  void Run(double seconds) { app.Frames(static_cast<int>(seconds * 10 + 0.5), 0.1f); }

  CallApp app;
};

TEST(ShowMSG, RevealsTheAnswerWithItsSoundTwoSecondsLater) {
  MessageHarness h;
  h.component().showAnswer();
  EXPECT_EQ(h.app.Lines(),
            (std::vector<std::string>{"call invoke.schedule \"ShowMSG.RevealAnswer\" 2"}));
  // 19 frames of 0.1 s stop just short of the 2 s delay; the 2 frames after them reach 2.1 s and
  // pass it.
  h.Run(1.9);
  EXPECT_FALSE(h.answerShown());
  EXPECT_EQ(h.sounds(), 0u);
  h.Run(0.2);
  EXPECT_TRUE(h.answerShown());
  EXPECT_EQ(h.sounds(), 1u);
}

TEST(ShowMSG, TheMessageIsTestedWhenTheDelayRunsOut) {
  struct Case {
    bool activeAtCall, activeAtReveal, shown;
  } cases[] = {{true, false, false}, {false, true, true}, {true, true, true}};
  for (const Case& c : cases) {
    MessageHarness h;
    h.app.Object("Message").SetActive(c.activeAtCall);
    h.component().showAnswer();
    h.Run(1.0);
    // Switches the message halfway through the delay. In the first case it is active at the
    // request but inactive when the reveal comes, so nothing is shown or played.
    h.app.Object("Message").SetActive(c.activeAtReveal);
    h.Run(1.5);
    EXPECT_EQ(h.answerShown(), c.shown);
    EXPECT_EQ(h.sounds(), c.shown ? 1u : 0u);
  }
}

TEST(ShowMSG, EveryRequestStandsOnItsOwn) {
  MessageHarness h;
  h.component().showAnswer();
  h.Run(0.5);
  h.component().showAnswer();
  // The requests were made at 0 s and 0.5 s, so they are due at 2.0 s and 2.5 s. This stops at 2.3
  // s, between them; the next run ends at 2.8 s, past both.
  h.Run(1.8);
  EXPECT_TRUE(h.answerShown());
  EXPECT_EQ(h.sounds(), 1u);
  h.Run(0.5);
  EXPECT_EQ(h.sounds(), 2u);  // the second reveal plays again; the answer simply stays shown
  EXPECT_EQ(h.app.Count(TraceKind::Call, "object.activate \"Answer\""), 2u);
}

// The rows show the order of the reveal: without the message or the answer it stops before
// anything is shown, while a missing AudioSource is an error only after the answer is active. A
// missing clip is just a warning.
TEST(ShowMSG, MissingReferencesStopTheRevealWhereTheyAreNeeded) {
  struct Case {
    const char* fields;
    bool shown;
    std::size_t errors, warnings;
  } cases[] = {
      {R"("answer": "Answer", "AudioSource": "Sound", "audioClip": "answer")", false, 1, 0},
      {R"("message": "Message", "AudioSource": "Sound", "audioClip": "answer")", false, 1, 0},
      {R"("message": "Message", "answer": "Answer", "audioClip": "answer")", true, 1, 0},
      {R"("message": "Message", "answer": "Answer", "AudioSource": "Sound")", true, 0, 1},
  };
  for (const Case& c : cases) {
    MessageHarness h(c.fields);
    h.component().showAnswer();
    h.Run(2.1);
    EXPECT_EQ(h.answerShown(), c.shown) << c.fields;
    EXPECT_EQ(h.app.Texts(TraceKind::Error).size(), c.errors) << c.fields;
    EXPECT_EQ(h.app.Texts(TraceKind::Warn).size(), c.warnings) << c.fields;
    EXPECT_EQ(h.sounds(), 0u);
  }
}

TEST(ShowMSG, RestartReloadsTheActiveSceneWithFreshComponents) {
  CallApp app;
  app.LoadScene("call", R"({"objects": [
    {"name": "Panel"},
    {"name": "Clock", "text": {}, "components": [
      {"type": "Timer", "fields": {"timer": 5, "CallAnsweredPanel": "Panel"}}]},
    {"name": "Logic", "components": [{"type": "ShowMSG"}]}]})");
  app.Frames(30);
  // Belongs to the first scene, so it is read only before the reload; the timer is looked up again
  // afterwards.
  Timer* before = &app.ComponentAt<Timer>("Clock", "Timer");
  EXPECT_GT(before->timer, 5.0f);
  app.ComponentAt<ShowMSG>("Logic", "ShowMSG").restart();
  // One line from the first load and one from restart, already written before the next frame runs.
  EXPECT_EQ(app.Count(TraceKind::Call, "scene.load \"call\""), 2u);
  app.Frames(1, 0.25f);
  auto& after = app.ComponentAt<Timer>("Clock", "Timer");
  // Starts again from the scene's 5 and adds one frame of 0.25. Both values are exact in a float,
  // and a counter carried over from the first 30 frames would be higher.
  EXPECT_EQ(after.timer, 5.25f);
  EXPECT_EQ(app.engine().activeSceneName(), "call");
}

}  // namespace
}  // namespace cs
