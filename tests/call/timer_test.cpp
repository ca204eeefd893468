#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "call/timer.h"
#include "call_app.h"

namespace cs {
namespace {

using testing::CallApp;

TEST(Timer, FormatsMinutesAndSecondsCutOff) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0.0f, "00:00"},
               {0.5f, "00:00"},
               {0.016f, "00:00"},
               {59.4f, "00:59"},
               {59.6f, "00:59"},
               {60.2f, "01:00"},
               {89.5f, "01:29"},
               {119.7f, "01:59"},
               {120.0f, "02:00"},
               {599.99f, "09:59"},
               {6000.0f, "100:00"},
               {604800.0f, "10080:00"},
               {3e38f, "5000000009162926105551183809030914048:32"}};
  for (const Case& c : cases) EXPECT_EQ(FormatCallDuration(c.seconds), c.text) << c.seconds;
}

// Where whole seconds turn into minutes, and around 2^53, where a double stops holding every
// whole number: the text is that of floor(seconds / 60) and floor(fmod(seconds, 60)).
TEST(Timer, FormatsExactlyAtMinuteEdgesAndLargeCounts) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{std::nextafter(60.0, 0.0), "00:59"},
               {60.0, "01:00"},
               {std::nextafter(3600.0, 0.0), "59:59"},
               {-0.0, "00:00"},
               {-1.5, "-01:-02"},
               {9007199254740991.0, "150119987579016:31"},  // 2^53 - 1
               {9007199254740992.0, "150119987579016:32"},  // 2^53
               {9007199254740994.0, "150119987579016:34"},
               {std::numeric_limits<double>::denorm_min(), "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(FormatCallDuration(c.seconds), c.text) << c.seconds;
}

std::string CallScene(bool withText, bool withPanel) {
  return std::string(R"({"objects": [
    {"name": "Panel", "active": false},
    {"name": "Clock", )") +
         (withText ? R"("text": {"text": "--:--"}, )" : "") +
         R"("components": [{"type": "Timer", "fields": {)" +
         (withPanel ? R"("CallAnsweredPanel": "Panel")" : "") + "}}]}]}";
}

TEST(Timer, CountsOnlyWhileThePanelIsItselfActive) {
  CallApp app;
  app.LoadScene("call", CallScene(true, true));
  app.Frames(50);
  auto& timer = app.ComponentAt<Timer>("Clock", "Timer");
  EXPECT_EQ(timer.timer, 0.0f);
  EXPECT_TRUE(app.Texts(TraceKind::Log).empty());

  app.Object("Panel").SetActive(true);
  app.ClearTrace();
  app.Frames(1, 0.016f);
  EXPECT_EQ(app.Object("Clock").Get<Text>()->text, "00:00");  // the first frame already counts
  EXPECT_EQ(timer.timer, 0.016f);

  // Paused at 30 s, the display goes on from there.
  timer.timer = 29.99f;
  app.Frames(1, 0.02f);
  app.Object("Panel").SetActive(false);
  app.Frames(10);
  EXPECT_EQ(app.Object("Clock").Get<Text>()->text, "00:30");
  app.Object("Panel").SetActive(true);
  app.Frames(61, 1.0f / 60);
  EXPECT_EQ(app.Object("Clock").Get<Text>()->text, "00:31");
}

// The panel's own flag counts, not the hierarchy: a set panel under an inactive parent counts.
TEST(Timer, CountsWhileThePanelIsItselfActiveUnderAnInactiveParent) {
  CallApp app;
  app.LoadScene("call", R"({"objects": [
    {"name": "Parent", "active": false, "children": [{"name": "Panel"}]},
    {"name": "Clock", "text": {"text": "--:--"},
     "components": [{"type": "Timer", "fields": {"CallAnsweredPanel": "Parent/Panel"}}]}]})");
  app.Frames(4, 0.25f);
  EXPECT_EQ(app.ComponentAt<Timer>("Clock", "Timer").timer, 1.0f);
  EXPECT_EQ(app.Object("Clock").Get<Text>()->text, "00:01");
}

TEST(Timer, WritesOneLogLinePerActiveFrameEqualToTheText) {
  CallApp app;
  app.LoadScene("call", CallScene(true, true));
  app.Frames(1);
  app.Object("Panel").SetActive(true);
  app.ClearTrace();
  app.ComponentAt<Timer>("Clock", "Timer").timer = 58.5f;
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    app.Frames(1, 0.5f);
    shown.push_back(app.Object("Clock").Get<Text>()->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:59", "00:59", "01:00", "01:00"}));
  EXPECT_EQ(app.Texts(TraceKind::Log), shown);
}

// Frame times of 1/60 s added for a long call: a float sum drifts (59:57 after an hour) and
// stops moving (from about six days on); the count must stay exact.
TEST(Timer, StaysExactForLongCalls) {
  struct Case {
    float start;  // the counter when the frames begin
    int frames;   // of 1/60 s
    const char* text;
  } cases[] = {
      {0.0f, 60 * 60 * 60, "60:00"},          // one hour from the start
      {86399.0f, 60, "1440:00"},              // the last second of a day
      {7 * 86400.0f - 1.0f, 60, "10080:00"},  // the last second of a week
      {7 * 86400.0f - 1.0f, 30, "10079:59"},  // ... half of it
  };
  for (const Case& c : cases) {
    CallApp app;
    app.LoadScene("call", CallScene(true, true));
    app.Frames(1);
    app.Object("Panel").SetActive(true);
    app.ComponentAt<Timer>("Clock", "Timer").timer = c.start;
    app.Frames(c.frames);
    EXPECT_EQ(app.Object("Clock").Get<Text>()->text, c.text) << c.start << " + " << c.frames;
    EXPECT_NEAR(app.ComponentAt<Timer>("Clock", "Timer").timer,
                c.start + static_cast<float>(c.frames) / 60, 0.07f);
  }
}

TEST(Timer, MissingPanelStopsEveryFrameBeforeCounting) {
  CallApp app;
  app.LoadScene("call", CallScene(true, false));
  app.Frames(3);
  EXPECT_EQ(app.Texts(TraceKind::Error).size(), 3u);
  EXPECT_NE(app.Texts(TraceKind::Error)[0].find("CallAnsweredPanel"), std::string::npos);
  EXPECT_EQ(app.ComponentAt<Timer>("Clock", "Timer").timer, 0.0f);
}

TEST(Timer, MissingTextControlStillCountsAndLogs) {
  CallApp app;
  app.LoadScene("call", CallScene(false, true));
  app.Frames(1);
  app.Object("Panel").SetActive(true);
  app.ClearTrace();
  app.Frames(2, 0.75f);
  EXPECT_EQ(app.ComponentAt<Timer>("Clock", "Timer").timer, 1.5f);
  std::vector<std::string> kinds;
  for (const TraceEntry& entry : app.entries()) kinds.emplace_back(TraceKindName(entry.kind));
  EXPECT_EQ(kinds, (std::vector<std::string>{"log", "error", "log", "error"}));
  EXPECT_EQ(app.Texts(TraceKind::Log), (std::vector<std::string>{"00:00", "00:01"}));
  EXPECT_NE(app.Texts(TraceKind::Error)[0].find("no text control"), std::string::npos);
}

}  // namespace
}  // namespace cs
