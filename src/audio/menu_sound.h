// MenuSound: the menu's music on or off, kept on the device across runs. The music keeps
// playing either way and only what is heard is muted (the audio output gain), so whatever
// pulses to the music keeps pulsing. The toggle button ("Music off") is pressed (the style
// class `off`) while the music is muted. Leaving the scene makes the output heard again.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class MenuSound : public Component {
 public:
  // The stored record: "on" or "off".
  static constexpr std::string_view kRecord = "menuSound";

  static void Register(TypeBuilder<MenuSound>& type);

  Ref<Button> button;

  ~MenuSound() override;
  void Awake() override;

  void toggle();

 private:
  void Apply();

  bool muted_ = false;
};

}  // namespace cs
