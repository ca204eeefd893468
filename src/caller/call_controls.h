// The in-call buttons users expect beside End call: mute (the call's sounds fall silent) and
// the camera off and on (the camera showing on the self-view stops, and the self-view shows
// its placeholder, until it is turned on again). Each is a toggle button ("Mute", "Camera
// off") that keeps its label and is pressed, with the style class `off`, while muted or off.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallControls : public Component {
 public:
  static void Register(TypeBuilder<CallControls>& type);

  void toggleMute();
  void toggleCamera();

  Ref<AudioSource> sound;  // the call's sounds
  Ref<Button> muteButton;
  Ref<GameObject> selfView;   // the live self-view (its camera), hidden while the camera is off
  Ref<GameObject> cameraOff;  // shown instead
  Ref<Button> cameraButton;

 private:
  bool muted_ = false;
  float volume_ = 1;
};

}  // namespace cs
