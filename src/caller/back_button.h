// The phone's Back button: while its scene is shown, Back presses `button` (when it is active)
// instead of leaving the app, so Back during a call does what that button does.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class BackButton : public Component {
 public:
  static void Register(TypeBuilder<BackButton>& type);

  void Start() override;

  Ref<GameObject> button;
};

}  // namespace cs
