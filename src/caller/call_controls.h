// The in-call buttons users expect beside End call: mute (the call's sounds fall silent), the
// camera off and on (the camera showing on the self-view stops, and the self-view shows its
// placeholder, until it is turned on again) and, on a voice call, the speaker (the call's
// sounds at kSpeakerGain times their earpiece volume, which is the scene's). Each is a toggle
// button ("Mute", "Camera off", "Speaker") that keeps its label and is pressed while muted,
// off (the style class `off`) or on the speaker (`on`). A camera that gives no picture
// (refused, missing, not started yet) shows as off too, with the placeholder the right way
// round; pressing the button then asks it to play again.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallControls : public Component {
 public:
  static void Register(TypeBuilder<CallControls>& type);

  void Update() override;

  void toggleMute();
  void toggleCamera();
  void toggleSpeaker();

  static constexpr float kSpeakerGain = 2.5f;

  Ref<AudioSource> sound;  // the call's sounds
  Ref<Button> muteButton;
  Ref<GameObject> selfView;   // the live self-view (its camera), hidden while the camera is off
  Ref<GameObject> cameraOff;  // shown instead
  Ref<Button> cameraButton;
  Ref<Button> speakerButton;

 private:
  // The self-view's camera, when it has one.
  CameraTexture* Camera() const;
  // Shows the self-view or its placeholder, and the button's state, as `showing` says.
  void ShowCamera(bool showing);

  bool muted_ = false;
  bool speaker_ = false;
  float volume_ = 1;
  bool cameraWanted_ = true;  // the user has not turned the camera off
  bool showing_ = false;      // the self-view shows the camera
  bool shown_ = false;        // the self-view has been shown either way
};

}  // namespace cs
