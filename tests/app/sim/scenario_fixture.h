// A scenario player on a temporary folder of scene files, with a test component and the
// trace kept.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/scenario.h"
#include "app/sim/scenario_player.h"
#include "engine/component.h"
#include "support/test_app.h"
#include "support/test_folder.h"

namespace cs::testing {

// Greets into a text control; its fields cover the value kinds `set` reads.
class Greeter : public Component {
 public:
  static void Register(TypeBuilder<Greeter>& type) {
    type.Field("label", &Greeter::label)
        .Field("target", &Greeter::target)
        .Field("greeting", &Greeter::greeting)
        .Field("volume", &Greeter::volume)
        .Field("tint", &Greeter::tint)
        .Field("password", &Greeter::password)
        .Secret()
        .Private("greeted", &Greeter::greeted)
        .Operation("Greet", &Greeter::Greet)
        .Operation("Ping", &Greeter::Ping);
  }
  Ref<Text> label;
  Ref<GameObject> target;
  std::string greeting = "Hello";
  float volume = 1;
  Rgba tint;
  std::string password = "swordfish";

 private:
  void Greet(const std::string& name) {
    label->text = greeting + ", " + name;
    ++greeted;
  }
  std::int32_t greeted = 0;
  void Ping() { engine().LogInfo("ping"); }
};

// Thrown by FrameBudget once its frames are spent.
struct FramesSpent {};

// Ends a scenario that runs more frames than its test allows, so that work the player should
// refuse before it starts fails the test at once instead of running for hours.
class FrameBudget : public Component {
 public:
  static void Register(TypeBuilder<FrameBudget>& type) {
    type.Field("frames", &FrameBudget::frames);
  }
  void Update() override {
    if (--frames < 0) throw FramesSpent{};  // not a std::exception: the engine lets it pass
  }
  int frames = 1000;
};

inline constexpr const char* kBudgetScene =
    R"({"objects": [{"name": "Budget", "components": [{"type": "FrameBudget"}]}]})";

inline constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "My Label", "text": {"text": "hi"}, "scale": [1, 2, 1], "rotation": [0, 0, -90],
     "image": {"color": [1, 0.5, 0, 1]}, "aspectRatioFitter": {"aspectRatio": 1.5}},
    {"name": "Panel", "active": false},
    {"name": "Host", "components": [{"type": "Greeter", "fields": {"label": "Canvas/My Label"}}]},
    {"name": "Go", "button": {"onClick": [{"activate": "Canvas/Panel"}]}}]}]})";

class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() {
    std::filesystem::create_directories(dir / "scenes");
    Write("scenes/menu.json", kMenuScene);
    Write("scenes/budget.json", kBudgetScene);
    NewPlayer();
  }
  // A fresh player on the folder's scenes, with the test components.
  void NewPlayer() {
    player = std::make_unique<ScenarioPlayer>(
        PlayerPaths{(dir / "scenes").string(), CALLSTAGE_ASSET_DIR,
                    std::string(CALLSTAGE_SOURCE_DIR) + "/config/app.json"},
        sink, [](Registry& registry) {
          registry.Add<Greeter>("Greeter");
          registry.Add<FrameBudget>("FrameBudget");
        });
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  // Runs a scenario; the error message, or "" when it ran.
  std::string Play(const std::string& text, const std::string& file = "t.scn") {
    try {
      player->Run(ParseScenario(file, text));
    } catch (const ReadError& error) {
      return error.what();
    } catch (const FramesSpent&) {
      return "ran past the frames the test allows";
    }
    return "";
  }
  // The trace texts of one kind, in order.
  std::vector<std::string> TraceTexts(TraceKind kind) const {
    std::vector<std::string> lines;
    for (const TraceEntry& e : sink.entries) {
      if (e.kind == kind) lines.push_back(e.text);
    }
    return lines;
  }

  TestFolder folder;
  const std::filesystem::path& dir = folder.path();
  MemorySink sink;
  std::unique_ptr<ScenarioPlayer> player;
};

}  // namespace cs::testing
