// The engine: scenes of objects and components, the frame loop, delayed calls, routines,
// the log and the platform services.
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
// unknown name) are logged with the component and go no further.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/trace.h"
#include "base/type_tag.h"
#include "engine/audio_autoplay.h"
#include "engine/delayed_calls.h"
#include "engine/game_object.h"
#include "engine/random_source.h"
#include "engine/routine.h"
#include "engine/scene_loader.h"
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
  double time() const { return time_; }           // engine time in seconds
  float deltaTime() const { return deltaTime_; }  // the current frame's time
  std::uint64_t frameCount() const { return frame_; }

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
  const std::string& activeSceneName() const { return activeScene_; }
  const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistent_; }

  // The first object named `name` (scene objects first, then persistent ones), or nullptr.
  GameObject* Find(std::string_view name);
  // The object at a path from a root ("Canvas/Panel"), or nullptr.
  GameObject* FindPath(std::string_view path);
  // A root object that survives scene loads.
  GameObject& CreatePersistentObject(std::string name);

  // ---- Controls
  // Runs a button's bindings in order.
  void Press(GameObject& button);
  void SetActive(GameObject& object, bool active);
  // The first component of a type on an object and its public operation of that name.
  OperationTarget FindOperation(GameObject& object, std::string_view component,
                                std::string_view operation);
  // Calls a found operation (both parts set), guarded like every piece of work.
  void CallOperation(const OperationTarget& target, std::string_view operation,
                     const std::string& argument);

  // ---- Input: what the user typed, chose or picked, delivered by the backend (or the
  // scenario player) between frames. Each writes its trace line (input.text, input.choice,
  // input.file); an object without that control, or an option that does not exist, is an
  // error in the log and changes nothing.
  void TypeText(GameObject& field, std::string_view text);
  void Choose(GameObject& choice, int index);
  void PickFile(GameObject& picker, PickedFile file);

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

  // ---- Delayed calls and routines (components use their own wrappers)
  void Invoke(Component& component, std::string_view method, float delay);
  void CancelInvoke(Component& component, std::string_view method);
  const DelayedCalls& delayedCalls() const { return delayed_; }
  // `type` and `argument` describe the routine's one argument (both null for none).
  void StartRoutine(Component& component, std::string_view name, TypeTag type,
                    const void* argument);
  void StopRoutine(Component& component, std::string_view name);
  std::size_t runningRoutines() const;

  // Creates a component of a registered type on an object, in a scene's arena, without
  // running any hook.
  std::shared_ptr<Component> NewComponent(const TypeInfo& type, GameObject& object,
                                          std::shared_ptr<ComponentArena> arena);

  // Runs one piece of work for a component; an error it raises is logged, naming the
  // component, its object and the work, and goes no further.
  template <class F>
  void RunGuarded(Component& component, std::string_view work, F&& f) {
    try {
      f();
    } catch (const std::exception& error) {
      ReportError(component, work, error.what());
    }
  }

 private:
  struct RunningRoutine {
    std::weak_ptr<Component> owner;
    const Component* ownerKey = nullptr;
    std::string name;
    Routine routine;
    std::uint64_t waitFrame = 0;
    double deadline = 0;
    bool stopped = false;
  };

  void ReportError(Component& component, std::string_view work, std::string_view what);
  void CarryOutSceneLoad();
  void UnloadScene();
  void AwakeActive(GameObject& object);
  void Awake(Component& component);
  void RunStarts();
  void RunUpdates();
  void RunDelayedCalls();
  void RunRoutines();
  // After a routine step: end it on error or completion, else record its wait.
  void AfterRoutineStep(std::size_t index);
  void EraseStoppedRoutines();
  void CollectComponents(GameObject& object);
  void RunBinding(GameObject& button, const ButtonBinding& binding);

  const Registry* registry_;
  Backend* backend_;
  Trace trace_;
  ServiceSet services_{trace_};
  AudioAutoplay autoplay_{services_, trace_};
  RandomSource random_;
  Settings settings_;
  std::string sceneDirectory_ = "scenes";
  std::map<std::string, std::string, std::less<>> sceneTexts_;

  double time_ = 0;
  float deltaTime_ = 0;
  std::uint64_t frame_ = 0;

  std::string activeScene_;
  std::string requestedScene_;
  bool loadRequested_ = false;
  std::optional<BuiltScene> requestedBuilt_;  // the requested scene, when already read
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> persistent_;
  std::vector<std::shared_ptr<Component>> components_;  // scene order
  // The started components whose type has an Update hook, in scene order: the ones that
  // update while their object is active. Components start only in RunStarts and leave only
  // when the scene unloads.
  std::vector<Component*> updatingComponents_;
  std::size_t awaitingStart_ = 0;  // awoken components whose start hook has not run

  DelayedCalls delayed_;
  std::vector<RunningRoutine> routines_;
  int routineStepDepth_ = 0;
};

}  // namespace cs
