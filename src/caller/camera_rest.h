// The camera rests while the call waits. The countdown and the black standby show no camera,
// so the camera (and its light) is off while either shows, and on again kWakeSeconds before
// the call rings, so that the ringing screen shows its picture from its first frame. "Ring
// now" turns it on at once; a call called off leaves it off.
//
// It reads the ring's time from the CallCountdown on its own object.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallCountdown;

class CameraRest : public Component {
 public:
  static void Register(TypeBuilder<CameraRest>& type);

  void Start() override;
  void Update() override;

  Ref<RawImage> view;       // shows the camera
  Ref<GameObject> waiting;  // the countdown
  Ref<GameObject> standby;  // the black standby

  // How long before the ring the camera is turned on: enough for a phone's camera to start.
  static constexpr double kWakeSeconds = 3;

 private:
  const CallCountdown* countdown_ = nullptr;  // found once: it lives as long as this
  bool resting_ = false;
};

}  // namespace cs
