// The black standby of a waiting call: a screen with nothing on it, kept on, that the ring
// wakes from. Two taps in quick succession, or Back, leave it for the waiting screen.
//
// It goes after the scene's BackButtons on its object, so the Back that leaves the standby
// does not also press the waiting screen's button.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class Standby : public Component {
 public:
  static void Register(TypeBuilder<Standby>& type);

  void Start() override;

  // Leaves the waiting screen for the standby.
  void enter();
  // A tap on the standby: the second within kDoubleTapSeconds of the first leaves it.
  void tap();

  Ref<GameObject> screen;   // the standby
  Ref<GameObject> waiting;  // the waiting screen

  static constexpr double kDoubleTapSeconds = 0.6;

 private:
  void Leave();

  double lastTap_ = -1;
};

}  // namespace cs
