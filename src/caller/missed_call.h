// A call nobody answers: after ringing `seconds` the ringing screen gives way to the
// missed-call screen (its ring and vibration stop with it).
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class MissedCall : public Component {
 public:
  static void Register(TypeBuilder<MissedCall>& type);

  void Update() override;

  Ref<GameObject> incoming;  // the ringing screen
  Ref<GameObject> missed;    // the missed-call screen
  float seconds = 45;        // how long a call rings

 private:
  double ringing_ = 0;  // seconds the ringing screen has shown this time
};

}  // namespace cs
