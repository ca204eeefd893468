// Counts the call's duration while the call-answered panel is itself active, and shows it as
// mm:ss on the text control of its own object and in the log.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace cs {

class Timer : public Component {
 public:
  static void Register(TypeBuilder<Timer>& type);

  void Update() override;

  float timer = 0.0f;  // seconds counted while the panel is active
  Ref<GameObject> CallAnsweredPanel;
};

// mm:ss of a counter: minutes and seconds cut off (never rounded), each with at least two
// digits ("00:59", "01:00", "100:00").
std::string FormatCallDuration(float seconds);

}  // namespace cs
