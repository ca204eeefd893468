/*
 * Derives what assistive technology is told from an object's style string and controls, and
 * steadies pulsing objects under reduced motion. AccessibilityOf collects the facts and Describe
 * turns them into text, while MotionHold walks the scene itself and keeps colours between frames.
 * Both sides test classes through HasStyleClass, which rescans the style string on each call.
 */
#include "engine/presentation.h"

#include <algorithm>

#include "base/trace.h"
#include "engine/game_object.h"
#include "engine/scene_tree.h"

namespace cs {

bool HasStyleClass(const GameObject& object, std::string_view name) {
  const std::string_view classes = object.style();
  for (std::size_t start = 0; start < classes.size();) {
    // The last name has no space after it, so npos is cut to the length: in "toggle on" the second
    // pass takes 7 to 9, and start becomes 10, ending the loop.
    const std::size_t end = std::min(classes.find(' ', start), classes.size());
    if (classes.substr(start, end - start) == name) return true;
    start = end + 1;
  }
  return false;
}

Accessibility AccessibilityOf(const GameObject& object) {
  Accessibility a;
  if (const Button* button = object.Get<Button>()) {
    a.role = Accessibility::Role::Button;
    a.name = button->label;
    if (HasStyleClass(object, "toggle")) {
      // A toggle with neither class gets false, while a plain button keeps the empty optional, so
      // Describe prints no pressed part for it.
      a.pressed = HasStyleClass(object, "off") || HasStyleClass(object, "on");
    }
    a.escape = HasStyleClass(object, "cancel");
  } else if (const int level = HasStyleClass(object, "heading")      ? 1
                               : HasStyleClass(object, "subheading") ? 2
                                                                     : 0) {
    a.role = Accessibility::Role::Heading;
    a.level = level;
    if (const Text* text = object.Get<Text>()) a.name = text->text;
  }
  a.busy = HasStyleClass(object, "busy");
  a.live = HasStyleClass(object, "live");
  return a;
}

std::string Describe(const Accessibility& a) {
  std::string out;
  const auto add = [&out](std::string_view part) {
    if (!out.empty()) out += ' ';
    out += part;
  };
  if (a.role == Accessibility::Role::Button) add("role=button name=" + JsonQuote(a.name));
  if (a.role == Accessibility::Role::Heading) {
    add("role=heading level=" + std::to_string(a.level) + " name=" + JsonQuote(a.name));
  }
  if (a.pressed) add(*a.pressed ? "pressed=true" : "pressed=false");
  if (a.escape) add("keys=Escape");
  if (a.busy) add("busy");
  if (a.live) add("live");
  return out;
}

void MotionHold::Apply(SceneTree& scene, bool reduced) {
  // A colour is held for an object of this scene only: another scene's object may come to
  // stand at the same address.
  if (!reduced) {
    // Forgetting the colours makes the next hold capture them afresh.
    colours_.clear();
    return;
  }
  if (scene.activeSceneName() != scene_) {
    colours_.clear();
    scene_ = scene.activeSceneName();
  }
  const auto walk = [this](auto& self, GameObject& object) -> void {
    if (HasStyleClass(object, "pulse")) Hold(object);
    for (const auto& child : object.children()) self(self, *child);
  };
  for (const auto& root : scene.sceneRoots()) walk(walk, *root);
  for (const auto& root : scene.persistentRoots()) walk(walk, *root);
}

void MotionHold::Hold(GameObject& object) {
  Vec3& scale = object.rect().localScale;
  // The lower bound is 1 / 1.02, about 0.98, so a scale of 1.1 becomes 1.02 and 0.5 becomes 0.98.
  scale.x = std::clamp(scale.x, 1 / kGentleScale, kGentleScale);
  scale.y = std::clamp(scale.y, 1 / kGentleScale, kGentleScale);
  if (Image* image = object.Get<Image>()) {
    // try_emplace stores the colour only on the first visit; later frames get that stored one
    // back, whatever the image has changed to since.
    image->color = colours_.try_emplace(&object, image->color).first->second;
  }
}

}  // namespace cs
