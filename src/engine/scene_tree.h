// The objects the engine holds and the lifetime of their components: the active scene's
// objects, the persistent ones that survive scene loads, and the hooks each component gets.
//
// A component awakes (Awake) when its object is first active in the hierarchy: as its scene
// is put in place, or later when an object is activated (GameObject::SetActive comes here
// straight from the object). It starts (Start) once, at the next frame's step 2, and then
// updates (Update) at step 3 of every frame while its object is active in the hierarchy, in
// scene order. When its scene goes it is destroyed: nothing calls it again, even where it is
// still held. Audio sources follow their objects (audio_autoplay.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_autoplay.h"
#include "engine/game_object.h"

namespace cs {

class Component;
class ServiceSet;
class Trace;

class SceneTree {
 public:
  // A tree writing to `trace`; audio sources play through `services`.
  SceneTree(Trace& trace, const ServiceSet& services);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  const std::string& activeSceneName() const { return activeScene_; }
  const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistent_; }

  // The first object named `name` (scene objects first, then persistent ones), or nullptr.
  GameObject* Find(std::string_view name);
  // The object at a path from a root ("Canvas/Panel"), or nullptr.
  GameObject* FindPath(std::string_view path);
  // A root object that survives scene loads.
  GameObject& CreatePersistentObject(std::string name);

  // ---- A scene load, in two steps
  // Marks every component of the active scene destroyed, so that no work calls it any more.
  void DestroySceneComponents();
  // Silences and lets go of the active scene's objects, puts `roots` in their place as the
  // scene `name`, and awakes the components of its objects that are active in the hierarchy.
  void ReplaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> roots);
  // Destroys and lets go of the active scene, putting none in its place (teardown).
  void UnloadScene();

  // ---- Frame steps 2 and 3
  void RunStarts();
  void RunUpdates();

  Trace& trace() const { return *trace_; }

 private:
  friend class GameObject;
  // `object` has just become active in the hierarchy: awake its active subtree.
  void Awaken(GameObject& object);
  // `object` has just left the active hierarchy: its subtree's sources fall silent.
  void Silence(GameObject& object) { autoplay_.Silence(object); }
  void Awake(Component& component);
  void ReleaseScene();

  Trace* trace_;
  AudioAutoplay autoplay_;
  std::string activeScene_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> persistent_;
  std::vector<std::shared_ptr<Component>> components_;  // scene order
  // The started components whose type has an Update hook, in scene order: the ones that
  // update while their object is active. Components start only in RunStarts and leave only
  // when the scene unloads.
  std::vector<Component*> updatingComponents_;
  std::size_t awaitingStart_ = 0;  // awoken components whose start hook has not run
};

}  // namespace cs
