// The whole call flow of the app's own scenes, played by the scenario player.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/sim/scenario_player.h"
#include "support/test_app.h"

namespace cs {
namespace {

std::vector<TraceEntry> PlayDemo() {
  testing::MemorySink sink;
  ScenarioPlayer player(
      PlayerPaths{std::string(CALLSTAGE_SOURCE_DIR) + "/scenes", CALLSTAGE_ASSET_DIR,
                  std::string(CALLSTAGE_SOURCE_DIR) + "/config/app.json"},
      sink);
  player.Run(LoadScenario(std::string(CALLSTAGE_SOURCE_DIR) + "/tests/scenarios/demo.scenario"));
  return sink.entries;
}

double TimeOf(const std::vector<TraceEntry>& trace, TraceKind kind, const std::string& text) {
  auto it = std::find_if(trace.begin(), trace.end(),
                         [&](const TraceEntry& e) { return e.kind == kind && e.text == text; });
  return it == trace.end() ? -1 : it->time;
}

TEST(CallFlow, MenuAnswerRevealRestartAndBack) {
  const std::vector<TraceEntry> trace = PlayDemo();
  std::vector<std::string> lines;
  for (const TraceEntry& e : trace) {
    if (e.kind != TraceKind::Warn) {
      EXPECT_NE(e.kind, TraceKind::Error) << e.text;
    }
    lines.push_back(std::string(TraceKindName(e.kind)) + " " + e.text);
  }
  auto count = [&](const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  };

  // Start call opens the call scene. The camera is asked for where it is shown, at each load
  // while missing: the call and the restarted call, never the menu.
  EXPECT_EQ(count("call permission.request \"android.permission.CAMERA\""), 2);
  EXPECT_EQ(count("call scene.load \"call\""), 2);
  EXPECT_EQ(count("log ShowInter"), 2);
  // The front camera is picked by its facing: the first front-facing entry.
  EXPECT_EQ(count("call camera.create \"Front Camera\" 1080 1920"), 2);
  EXPECT_EQ(count("state \"Canvas/CameraView\" active=true scale=1,1,1 rotation=0,0,-90 "
                  "rect=-1166.67,0,3413.33,1920 aspect=1.7777778 texture=live"),
            1);
  // The timer runs while the answered panel is active: one mm:ss line per frame.
  const auto timerLines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.size() == 9 && l.compare(0, 4, "log ") == 0 && l[6] == ':';
  });
  EXPECT_GT(timerLines, 240);
  EXPECT_GT(count("log 00:04"), 0);
  EXPECT_EQ(count("log 00:05"), 0);  // the restart came before five seconds of call
  // The answer comes two seconds after it was asked for, with one sound.
  const double asked = TimeOf(trace, TraceKind::Call, "invoke.schedule \"ShowMSG.RevealAnswer\" 2");
  const double revealed =
      TimeOf(trace, TraceKind::Call, "object.activate \"Canvas/CallAnsweredPanel/Reply\"");
  EXPECT_NEAR(revealed - asked, 2.0, 1.0 / 60 + 1e-9);
  EXPECT_EQ(count("call audio.playOneShot \"answer\" 1"), 1);
  // Restart reloads the call; the fresh scene begins answered, without ringing.
  EXPECT_EQ(count("state \"Canvas/CallAnsweredPanel\" active=true scale=1,1,1 rotation=0,0,0 "
                  "rect=0,0,1080,1920"),
            1);
  EXPECT_EQ(count("call audio.play \"ringtone\""), 1);
  EXPECT_EQ(count("call scene.load \"menu\""), 2);
}

// Every audio stop names the clip that was sounding: the ringtone when Answer hides the incoming
// call (its object is deactivated with its children), the answer's one-shot when Restart unloads
// the scene (the restarted call begins answered: no ringtone). Tearing the player down is not the
// app's work and writes nothing.
TEST(CallFlow, StopsNameTheirClipAndTeardownWritesNothing) {
  testing::MemorySink sink;
  {
    ScenarioPlayer player(
        PlayerPaths{std::string(CALLSTAGE_SOURCE_DIR) + "/scenes", CALLSTAGE_ASSET_DIR,
                    std::string(CALLSTAGE_SOURCE_DIR) + "/config/app.json"},
        sink);
    player.Run(ParseScenario("t.scn", R"(load call
frames 2
click Canvas/Incoming/Answer
run 1.6
click Canvas/CallAnsweredPanel/AskAnswer
run 2.1
click Canvas/CallAnsweredPanel/Restart
frames 1
)"));
    std::vector<std::string> sounds;
    for (const TraceEntry& e : sink.entries) {
      if (e.kind == TraceKind::Call && e.text.rfind("audio.", 0) == 0) sounds.push_back(e.text);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{
                          R"(audio.play "ringtone")", R"(audio.stop "ringtone")",
                          R"(audio.playOneShot "answer" 1)", R"(audio.stop "answer")"}));
    sink.entries.clear();
  }
  EXPECT_TRUE(sink.entries.empty()) << sink.entries.front().text;
}

// The private state a tester reads with `dump PATH private` follows what the app did.
TEST(CallFlow, PrivateStateShowsWhetherTheCameraIsAvailable) {
  const struct {
    const char* devices;
    const char* available;
  } cases[] = {{"camera-devices Selfie:front", "Webcam.camAvailable=true"},
               {"camera-devices", "Webcam.camAvailable=false"}};
  for (const auto& c : cases) {
    testing::MemorySink sink;
    ScenarioPlayer player(
        PlayerPaths{std::string(CALLSTAGE_SOURCE_DIR) + "/scenes", CALLSTAGE_ASSET_DIR,
                    std::string(CALLSTAGE_SOURCE_DIR) + "/config/app.json"},
        sink);
    player.Run(ParseScenario(
        "t.scn",
        std::string(c.devices) + "\nload call\nframes 2\ndump Logic\ndump Logic private\n"));
    std::vector<std::string> states;
    for (const TraceEntry& e : sink.entries) {
      if (e.kind == TraceKind::State) states.push_back(e.text);
    }
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].find("camAvailable"), std::string::npos) << states[0];
    EXPECT_NE(states[1].find(c.available), std::string::npos) << states[1];
  }
}

}  // namespace
}  // namespace cs
