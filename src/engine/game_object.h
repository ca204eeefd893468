// Scene objects: a tree of named objects with an own active flag, a rectangle transform,
// optional controls and components.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/controls.h"
#include "engine/math_types.h"

namespace cs {

class Component;
class SceneTree;

// Placement inside the parent's rectangle, as anchors (fractions of the parent, origin top
// left, y down) plus pixel offsets of the two corners.
struct RectLayout {
  float anchorMin[2] = {0, 0};
  float anchorMax[2] = {1, 1};
  float offsetMin[2] = {0, 0};
  float offsetMax[2] = {0, 0};
};

struct RectTransform {
  RectLayout layout;
  // The placement on a landscape screen (wider than tall), when it differs.
  std::optional<RectLayout> landscape;
  Vec3 localScale{1, 1, 1};
  Vec3 localRotation{0, 0, 0};  // degrees about x, y and z
};

class GameObject {
 public:
  // An object of `tree`, the child of `parent` (nullptr for a root).
  GameObject(SceneTree& tree, std::string name, GameObject* parent);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject& AddChild(std::string name);

  // Path from the scene root, names joined by '/': "Canvas/CallAnsweredPanel".
  std::string Path() const;
  // The descendant at a relative path ("Panel/Timer"), or nullptr.
  GameObject* FindChild(std::string_view path);

  // The object's own flag, whatever its parents' state.
  bool activeSelf() const { return active_; }
  // Own flag and every parent's flag set; kept up to date by the flag setters, so reading it
  // costs no walk up the parents.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Sets the own flag. Activating runs the creation hooks of the components that are now
  // active in the hierarchy for the first time; deactivating silences the audio sources that
  // leave the active hierarchy. Traced as object.activate / object.deactivate.
  void SetActive(bool active);
  // Sets the flag while a scene is built, without hooks or trace.
  void SetActiveInitially(bool active);

  RectTransform& rect() {
    MarkChanged();
    return rect_;
  }
  const RectTransform& rect() const { return rect_; }
  bool hasRect = false;     // drawn by the backends as a rectangle
  bool persistent = false;  // survives scene loads
  // Style classes, space-separated (CSS classes on the web).
  const std::string& style() const { return style_; }
  void SetStyle(std::string style);
  // Adds the style class `name` to the style or removes it; the other classes stay as they are.
  void SetStyleClass(std::string_view name, bool on);

  // The control of kind C on this object, or nullptr.
  template <class C>
  C* Get() {
    auto& slot = std::get<std::optional<C>>(controls_);
    if (!slot) return nullptr;
    MarkChanged();
    return &*slot;
  }
  template <class C>
  const C* Get() const {
    const auto& slot = std::get<std::optional<C>>(controls_);
    return slot ? &*slot : nullptr;
  }
  template <class C>
  C& Add() {
    MarkChanged();
    return std::get<std::optional<C>>(controls_).emplace();
  }

  // ---- Changes, for the screen that draws the object
  // Every way to change what the object shows marks it changed, and its parents as holding
  // a changed object: a non-const access to its rectangle or a control (a control reference
  // included), a new style, flag or child. The screen draws what is marked and clears the
  // marks (MarkDrawn), so a frame looks at what changed and no more. A change made through a
  // reference kept from an earlier frame is not seen: take the reference anew.
  bool changed() const { return changed_; }
  bool holdsChanged() const { return holdsChanged_; }
  void MarkChanged() {
    if (changed_) return;  // its parents are marked already
    changed_ = true;
    for (GameObject* up = parent_; up != nullptr && !up->holdsChanged_; up = up->parent_) {
      up->holdsChanged_ = true;
    }
  }
  void MarkDrawn() { changed_ = holdsChanged_ = false; }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  void AddComponent(std::shared_ptr<Component> component);
  // The first component of the given registered type name, or nullptr.
  Component* FindComponent(std::string_view typeName) const;

  // The tree that holds this object.
  SceneTree& tree() const { return *tree_; }

 private:
  SceneTree* tree_;
  std::string name_;
  GameObject* parent_;
  bool active_ = true;
  bool activeInHierarchy_;
  bool changed_ = false;
  bool holdsChanged_ = false;
  RectTransform rect_;
  std::string style_;
  Controls::Slots controls_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;

  // Recomputes activeInHierarchy_ from the own flag and the parent's, and the subtree's
  // when it changed.
  void RefreshActiveInHierarchy();
};

// The object at a path ("Canvas/Panel") among `objects` and their descendants: the first
// name is one of `objects`, each further name a child of the one before; siblings of the
// same name are tried in order. nullptr when there is none.
GameObject* FindAtPath(const std::vector<std::unique_ptr<GameObject>>& objects,
                       std::string_view path);

}  // namespace cs
