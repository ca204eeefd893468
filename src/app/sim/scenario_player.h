// Runs a scenario on the headless backend and writes its trace.
//
// The commands themselves are the entries of the command tables (command_table.h); the player
// holds what they act on and the steps they share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/sim/scenario.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "platform/headless/headless_backend.h"

namespace cs {

struct PlayerPaths {
  std::string scenes;     // default scene directory
  std::string assets;     // the app's sounds
  std::string config;     // default app configuration
  std::string data = {};  // the folder kept data lives in; empty: nothing is kept between runs
};

class ScenarioPlayer {
 public:
  // Bounds on the work one command may ask for: a frame time and a frame count.
  static constexpr float kLongestFrame = 10;  // seconds
  static constexpr std::uint64_t kMostFrames = 1'000'000'000;

  // `extra` registers component types beside the app's (test fixtures).
  ScenarioPlayer(const PlayerPaths& paths, TraceSink& sink,
                 const std::function<void(Registry&)>& extra = {});
  ~ScenarioPlayer();

  // Runs every command; a command that cannot run raises ReadError ("FILE:LINE: ...").
  void Run(const Scenario& scenario);

  Engine& engine() { return *engine_; }
  HeadlessBackend& backend() { return backend_; }

  // ---- For the commands
  // A file path from the scenario: relative to the scenario file's folder.
  std::string FilePath(const std::string& path) const;
  void ApplyConfig(const std::string& where, const std::string& file);
  float frameTime() const { return deltaTime_; }
  void SetFrameTime(float seconds) { deltaTime_ = seconds; }
  void RunFrames(std::uint64_t count);
  // Fails (WHERE: ...) before a frame that would not advance engine time.
  void RunSeconds(const std::string& where, double seconds);
  GameObject& Object(const std::string& where, const std::string& path);
  Component& ComponentOf(const std::string& where, GameObject& object, const std::string& type);
  // A `state` line: the object's controls, then each component's public fields in declaration
  // order, and with `withPrivate` its private state too.
  void Dump(GameObject& object, bool withPrivate);

 private:
  Registry registry_;
  HeadlessBackend backend_;
  std::unique_ptr<Engine> engine_;
  PlayerPaths paths_;
  std::string scenarioDirectory_;
  float deltaTime_ = 1.0f / 60.0f;
};

}  // namespace cs
