// The voice call's keypad: a tap on `button` shows the keys in place of what `hides` shows (the
// caller's picture and words), or hides them again, and each key's press adds its sign to the
// number dialled, as a phone's in-call keypad does (the number keeps its last kMaxDialled
// signs). The button is a toggle, pressed (the style class `on`) while the keys show.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class Keypad : public Component {
 public:
  static void Register(TypeBuilder<Keypad>& type);

  // Shows the keys, or hides them.
  void toggle();
  // Adds `sign` (one of 0-9, * and #) to the number dialled.
  void press(const std::string& sign);

  static constexpr std::size_t kMaxDialled = 20;

  Ref<GameObject> keys;  // the keys, hidden until the button shows them
  Ref<GameObject> hides;
  Ref<Text> dialled;
  Ref<Button> button;
};

}  // namespace cs
