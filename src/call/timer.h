// Counts the call's duration while the call-answered panel is itself active, and shows it as
// mm:ss on the text control of its own object and in the log.
//
// The count is kept in double precision and the float field `timer` written from it, so the
// display stays exact for calls of any length (adding frame times to a float would drift
// after an hour and stop after six days). A new value written to `timer` from outside (the
// scene's starting value, a test) is taken over as the count.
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

 private:
  double elapsed_ = 0;  // the exact count; `timer` is its float value
  std::string shown_;   // this frame's mm:ss, formatted once
};

// mm:ss of a counter: minutes and seconds cut off (never rounded), each with at least two
// digits ("00:59", "01:00", "100:00").
std::string FormatCallDuration(double seconds);
// The same, into `text` (reusing its storage).
void FormatCallDuration(double seconds, std::string& text);

}  // namespace cs
