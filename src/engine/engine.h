// The engine: it composes the scene tree (objects and the lifetime of their components,
// scene_tree.h), the scheduler (delayed calls and routines, scheduler.h) and the platform
// services (service_set.h), runs the frames and reads the scenes.
//
// One frame, in this order:
//   1. a requested scene load: unload every scene object (persistent objects stay), build the
//      requested scene, run Awake on each component whose object is active in the hierarchy;
//   2. Start, once, on every awake component that has not started;
//   3. Update on every started component whose object is active in the hierarchy, in scene
//      order (a type without an Update hook of its own has nothing to run and is passed over);
//   4. the delayed calls that are due (by due time, then by request order);
//   5. the routines waiting for this frame or whose wait has run out;
//   6. the backend's work (audio, SDK events, rendering).
//
// Between frames, before the next frame's step 1, come button presses (Press) and the
// other input, and the scenario player's commands: nothing runs inside a frame but the six
// steps. The web backend queues the page's input as it arrives and delivers it at that
// point; the scenario player runs each command between the frames it asks for.
//
// Everything runs on one thread. Errors inside any piece of work (a missing reference, an
// unknown name) are logged with the component and go no further (guarded_work.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/trace.h"
#include "engine/frame_clock.h"
#include "engine/game_object.h"
#include "engine/random_source.h"
#include "engine/scene_loader.h"
#include "engine/scene_tree.h"
#include "engine/scheduler.h"
#include "engine/service_set.h"
#include "engine/settings.h"

namespace cs {

class Backend;
class ComponentArena;
class Component;
class Registry;
struct ButtonBinding;
struct TypeInfo;

// A public operation of a component on an object, found by name (see Engine::FindOperation).
struct OperationTarget {
  Component* component = nullptr;            // null: the object carries no such component
  const OperationInfo* operation = nullptr;  // null: no such public operation
};

class Engine {
 public:
  Engine(const Registry& registry, Backend& backend, TraceSink& sink);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- Frames and time
  void Frame(float deltaTime);
  double time() const { return clock_.time; }           // engine time in seconds
  float deltaTime() const { return clock_.deltaTime; }  // the current frame's time
  std::uint64_t frameCount() const { return clock_.frame; }

  // ---- Scenes
  // Where scene files live: DIR/NAME.json.
  void SetSceneDirectory(std::string directory) { sceneDirectory_ = std::move(directory); }
  const std::string& sceneDirectory() const { return sceneDirectory_; }
  // A scene given as text, found before the directory (test fixtures).
  void AddSceneText(std::string name, std::string text) {
    sceneTexts_[std::move(name)] = std::move(text);
  }
  // Requests a single-mode load, carried out at step 1 of the next frame. An unknown or
  // invalid scene is logged as an error and the current scene stays.
  void LoadScene(std::string_view name);
  // Reads and validates a scene (its added text, else DIR/NAME.json) without loading it;
  // raises ReadError for an unknown or invalid one.
  BuiltScene ReadScene(std::string_view name);
  // Requests a single-mode load of a scene ReadScene gave, so a caller that validates first
  // does not read the file twice. Carried out like LoadScene; the last request wins.
  void LoadScene(std::string_view name, BuiltScene scene);

  // The objects: the active scene's and the persistent ones (scene_tree.h).
  SceneTree& scene() { return scene_; }
  const SceneTree& scene() const { return scene_; }
  const std::string& activeSceneName() const { return scene_.activeSceneName(); }
  const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return scene_.sceneRoots(); }
  const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const {
    return scene_.persistentRoots();
  }
  GameObject* Find(std::string_view name) { return scene_.Find(name); }
  GameObject* FindPath(std::string_view path) { return scene_.FindPath(path); }
  GameObject& CreatePersistentObject(std::string name) {
    return scene_.CreatePersistentObject(std::move(name));
  }
  // The same as object.SetActive(active).
  void SetActive(GameObject& object, bool active) { object.SetActive(active); }

  // ---- Input: what the user pressed, typed, chose or picked, delivered by the backend (or
  // the scenario player) between frames (input.cpp).
  // Runs a button's bindings in order.
  void Press(GameObject& button);
  // The first component of a type on an object and its public operation of that name.
  OperationTarget FindOperation(GameObject& object, std::string_view component,
                                std::string_view operation);
  // Calls a found operation (both parts set), guarded like every piece of work.
  void CallOperation(const OperationTarget& target, std::string_view operation,
                     const std::string& argument);
  // Each writes its trace line (input.text, input.choice, input.file, input.entry), sets the
  // control and raises `entered`; an object without that control, or an option, entry or
  // button that does not exist, is an error in the log and changes nothing.
  void TypeText(GameObject& field, std::string_view text);
  void Choose(GameObject& choice, int index);
  void PickFile(GameObject& picker, PickedFile file);
  // A tap on button `action` of entry `entry` of a list view.
  void PressEntry(GameObject& list, int entry, int action);
  // Raised with the object whose control the user's input has just changed; the app's own
  // writes to a control raise nothing.
  Event<const GameObject*> entered;

  // ---- Log and trace
  Trace& trace() { return trace_; }
  void LogInfo(std::string_view line) { trace_.Info(line); }
  void LogWarning(std::string_view line) { trace_.Warn(line); }
  void LogError(std::string_view line) { trace_.Error(line); }

  RandomSource& random() { return random_; }
  Settings& settings() { return settings_; }
  const Registry& registry() const { return *registry_; }

  // ---- Platform services
  // The services the backend (and the app) offer, by interface; each interface is in
  // platform/: include the header of those you call.
  ServiceSet& services() { return services_; }
  // The service of an interface; raises MissingServiceError when none is offered.
  template <class Interface>
  Interface& service() const {
    return services_.Get<Interface>();
  }

  // ---- Delayed calls and routines (components use their own wrappers; scheduler.h)
  Scheduler& scheduler() { return scheduler_; }
  const DelayedCalls& delayedCalls() const { return scheduler_.delayedCalls(); }
  std::size_t runningRoutines() const { return scheduler_.runningRoutines(); }

  // Creates a component of a registered type on an object, in a scene's arena, without
  // running any hook.
  std::shared_ptr<Component> NewComponent(const TypeInfo& type, GameObject& object,
                                          std::shared_ptr<ComponentArena> arena);

 private:
  void CarryOutSceneLoad();
  void RunBinding(GameObject& button, const ButtonBinding& binding);

  const Registry* registry_;
  Backend* backend_;
  FrameClock clock_;
  Trace trace_;
  ServiceSet services_{trace_};
  SceneTree scene_{trace_, services_};
  Scheduler scheduler_{trace_, clock_};
  RandomSource random_;
  Settings settings_;
  std::string sceneDirectory_ = "scenes";
  std::map<std::string, std::string, std::less<>> sceneTexts_;

  std::string requestedScene_;
  bool loadRequested_ = false;
  std::optional<BuiltScene> requestedBuilt_;  // the requested scene, when already read
};

}  // namespace cs
