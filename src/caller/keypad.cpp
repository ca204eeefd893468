/*
 * Swaps two objects and collects typed signs, taking the toggle's state from the keys themselves,
 * so no flag can disagree with the screen.
 */
#include "caller/keypad.h"

namespace cs {

void Keypad::Register(TypeBuilder<Keypad>& type) {
  type.Field("keys", &Keypad::keys)
      .Field("hides", &Keypad::hides)
      .Field("dialled", &Keypad::dialled)
      .Field("button", &Keypad::button)
      .Operation("toggle", &Keypad::toggle)
      .Operation("press", &Keypad::press);
}

void Keypad::toggle() {
  const bool show = !keys->activeSelf();
  engine().SetActive(*hides, !show);
  engine().SetActive(*keys, show);
  button.Object().SetStyleClass("on", show);
}

void Keypad::press(const std::string& sign) {
  // The length is checked first, so `sign[0]` is read only from a one-character sign.
  if (sign.size() != 1 || std::string_view("0123456789*#").find(sign[0]) == std::string::npos) {
    engine().LogError("Keypad.press: '" + sign + "' is not a key of the keypad");
    return;
  }
  std::string& number = dialled->text;
  number += sign;
  // The oldest signs go: a 21st erases the first.
  if (number.size() > kMaxDialled) number.erase(0, number.size() - kMaxDialled);
}

}  // namespace cs
