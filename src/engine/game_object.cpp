#include "engine/game_object.h"

#include <algorithm>

#include "base/trace.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_tree.h"

namespace cs {

GameObject::GameObject(SceneTree& tree, std::string name, GameObject* parent)
    : tree_(&tree),
      name_(std::move(name)),
      parent_(parent),
      activeInHierarchy_(parent == nullptr || parent->activeInHierarchy_) {
  MarkChanged();  // a new object is drawn
}

GameObject::~GameObject() = default;

GameObject& GameObject::AddChild(std::string name) {
  children_.push_back(std::make_unique<GameObject>(*tree_, std::move(name), this));
  return *children_.back();
}

std::string GameObject::Path() const {
  return parent_ == nullptr ? name_ : parent_->Path() + "/" + name_;
}

GameObject* FindAtPath(const std::vector<std::unique_ptr<GameObject>>& objects,
                       std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& object : objects) {
    if (object->name() != head) continue;
    if (slash == std::string_view::npos) return object.get();
    if (GameObject* found = object->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) {
  return FindAtPath(children_, path);
}

void GameObject::SetActiveInitially(bool active) {
  MarkChanged();
  active_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const bool now = active_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (const auto& component : components_) component->inActiveObject_ = now;
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetStyleClass(std::string_view name, bool on) {
  std::string kept;
  const std::string_view classes = style_;
  for (std::size_t start = 0; start < classes.size();) {
    const std::size_t end = std::min(classes.find(' ', start), classes.size());
    const std::string_view word = classes.substr(start, end - start);
    if (!word.empty() && word != name) {
      if (!kept.empty()) kept += ' ';
      kept += word;
    }
    start = end + 1;
  }
  if (on) {
    if (!kept.empty()) kept += ' ';
    kept += name;
  }
  SetStyle(std::move(kept));
}

void GameObject::SetStyle(std::string style) {
  MarkChanged();
  style_ = std::move(style);
}

void GameObject::SetActive(bool active) {
  tree_->trace().Call(active ? "object.activate" : "object.deactivate", {Path()});
  const bool wasActive = activeInHierarchy_;
  SetActiveInitially(active);
  if (activeInHierarchy_ && !wasActive) tree_->Awaken(*this);
  if (!activeInHierarchy_ && wasActive) tree_->Silence(*this);
}

void GameObject::AddComponent(std::shared_ptr<Component> component) {
  component->inActiveObject_ = activeInHierarchy_;
  components_.push_back(std::move(component));
}

Component* GameObject::FindComponent(std::string_view typeName) const {
  for (const auto& component : components_) {
    if (component->type().name == typeName) return component.get();
  }
  return nullptr;
}

}  // namespace cs
