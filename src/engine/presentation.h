// How an object is presented beyond its rectangle, decided here for every backend: what
// assistive technology is told about it, and how reduced motion holds it still.
//
// Both read the object's controls and style classes:
//   "heading"     the screen's top-level heading (level 1), named by its text
//   "subheading"  a heading inside it (level 2)
//   "busy"        waiting for something
//   "live"        its text is announced when it is shown or changes
//   "pulse"       held gentle while the device asks for reduced motion
//   "toggle"      a button that stays pressed: pressed while it also has "off" (what it
//                 switches is off: muted, the camera off) or "on" (what it switches is on:
//                 the speaker, the keypad shown)
//   "cancel"      the button the keyboard's Escape presses (closing the screen; a scene
//                 marks none where Escape must do nothing, as in a call)
// A button is a button named by its label.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math_types.h"

namespace cs {

class SceneTree;
class GameObject;

// Whether `name` is one of the object's style classes.
bool HasStyleClass(const GameObject& object, std::string_view name);

struct Accessibility {
  enum class Role { None, Button, Heading };
  Role role = Role::None;
  int level = 0;  // a heading's: 1 or 2
  std::string name;
  bool busy = false;
  bool live = false;
  std::optional<bool> pressed;  // a toggle's state; none for anything else
  bool escape = false;          // the Escape key presses it

  bool operator==(const Accessibility&) const = default;
};

Accessibility AccessibilityOf(const GameObject& object);
// As the dump writes it: `role=heading level=1 name="Sam" busy live`,
// `role=button name="Mute" pressed=false`, `role=button name="Back" keys=Escape`, or empty for an
// object assistive technology is told nothing special about.
std::string Describe(const Accessibility& accessibility);

// With reduced motion a pulsing object is held gentle: its scale stays within a fiftieth of 1
// and its image keeps the colour it had when the hold began, so nothing throbs or flashes.
class MotionHold {
 public:
  static constexpr float kGentleScale = 1.02f;

  // After the frame's updates, before it is drawn: holds every pulsing object of the scene
  // while `reduced`; lets them go once it is not.
  void Apply(SceneTree& scene, bool reduced);

 private:
  void Hold(GameObject& object);

  std::unordered_map<const GameObject*, Rgba> colours_;
  std::string scene_;  // the scene the colours were held in
};

}  // namespace cs
