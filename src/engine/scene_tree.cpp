/*
 * Holds the active scene's objects beside the persistent ones and drives component hooks over
 * them. Putting a scene in place flattens its tree into one list, parents before children, and
 * that order then governs starts and updates. A count of components awaiting their start lets a
 * quiet frame skip the list, and updates walk a second, shorter list that is rebuilt when
 * something starts.
 */
#include "engine/scene_tree.h"

#include "base/trace.h"
#include "engine/component.h"
#include "engine/guarded_work.h"
#include "engine/registry.h"

namespace cs {

namespace {

void CollectComponents(GameObject& object, std::vector<std::shared_ptr<Component>>& out) {
  for (const auto& component : object.components()) out.push_back(component);
  for (const auto& child : object.children()) CollectComponents(*child, out);
}

// Depth first: with roots A and B, a match anywhere under A wins over B itself.
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& objects,
                       std::string_view name) {
  for (const auto& object : objects) {
    if (object->name() == name) return object.get();
    if (GameObject* found = FindByName(object->children(), name)) return found;
  }
  return nullptr;
}

}  // namespace

SceneTree::SceneTree(Trace& trace, const ServiceSet& services)
    : trace_(&trace), autoplay_(services, trace) {}

SceneTree::~SceneTree() = default;

GameObject* SceneTree::Find(std::string_view name) {
  if (GameObject* found = FindByName(roots_, name)) return found;
  return FindByName(persistent_, name);
}

GameObject* SceneTree::FindPath(std::string_view path) {
  if (GameObject* found = FindAtPath(roots_, path)) return found;
  return FindAtPath(persistent_, path);
}

GameObject& SceneTree::CreatePersistentObject(std::string name) {
  // The objects sit behind unique_ptr, so the returned reference stays valid when the vector
  // grows.
  persistent_.push_back(std::make_unique<GameObject>(*this, std::move(name), nullptr));
  persistent_.back()->persistent = true;
  return *persistent_.back();
}

// ---- Scene loads

void SceneTree::DestroySceneComponents() {
  for (auto& component : components_) component->destroyed_ = true;
}

void SceneTree::ReplaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> roots) {
  ReleaseScene();
  roots_ = std::move(roots);
  activeScene_ = std::move(name);
  // Inactive objects are collected too, so a component that awakes later already has its place in
  // the order.
  for (auto& root : roots_) CollectComponents(*root, components_);
  for (auto& root : roots_) Awaken(*root);
}

void SceneTree::UnloadScene() {
  DestroySceneComponents();
  ReleaseScene();
}

void SceneTree::ReleaseScene() {
  for (auto& root : roots_) autoplay_.Silence(*root);
  components_.clear();
  updatingComponents_.clear();
  // Left over, the count could make RunStarts walk the next scene's list every frame.
  awaitingStart_ = 0;
  roots_.clear();
}

// ---- Hooks

void SceneTree::Awaken(GameObject& object) {
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) Awake(*component);
  autoplay_.Awake(object);
  for (const auto& child : object.children()) Awaken(*child);
}

void SceneTree::Awake(Component& component) {
  if (component.awoken_ || component.destroyed_) return;
  // Set before the hook, so a hook that activates objects cannot awake this component again.
  component.awoken_ = true;
  ++awaitingStart_;
  RunGuarded(*trace_, component, "Awake", [&] { component.Awake(); });
}

void SceneTree::RunStarts() {
  // Steady frames have nothing to start: no pass over the components.
  bool started = false;
  // If the Start at index 4 awakes a component at 7, this pass starts it too; one at 2 waits for
  // the next frame.
  for (std::size_t i = 0; awaitingStart_ > 0 && i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.awoken_ && !c.started_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) {
      c.started_ = true;
      started = true;
      --awaitingStart_;
      RunGuarded(*trace_, c, "Start", [&] { c.Start(); });
    }
  }
  if (!started) return;
  // The components that update, in scene order, once more.
  updatingComponents_.clear();
  // The list is rebuilt whole, since appending would put a late starter after components that
  // follow it in the scene.
  for (const auto& component : components_) {
    if (component->started_ && !component->destroyed_ && component->type().updates)
      updatingComponents_.push_back(component.get());
  }
}

void SceneTree::RunUpdates() {
  // An update may switch objects on or off for the components after it, so activity is read
  // as each one's turn comes.
  for (Component* c : updatingComponents_) {
    if (c->inActiveObject_) RunGuarded(*trace_, *c, "Update", [&] { c->Update(); });
  }
}

}  // namespace cs
