/*
 * Toggles the sound, camera and speaker of a call and keeps the buttons' style classes in step.
 * Mute and speaker share volume_, which holds the volume to restore while muted. For the camera,
 * cameraWanted_ is the user's choice and showing_ what is on screen; Update works out the state
 * from the choice and the live camera, and ShowCamera applies a change.
 */
#include "caller/call_controls.h"

#include "platform/services.h"

namespace cs {

void CallControls::Register(TypeBuilder<CallControls>& type) {
  type.Field("sound", &CallControls::sound)
      .Field("muteButton", &CallControls::muteButton)
      .Field("selfView", &CallControls::selfView)
      .Field("cameraOff", &CallControls::cameraOff)
      .Field("cameraButton", &CallControls::cameraButton)
      .Field("speakerButton", &CallControls::speakerButton)
      .Operation("toggleMute", &CallControls::toggleMute)
      .Operation("toggleCamera", &CallControls::toggleCamera)
      .Operation("toggleSpeaker", &CallControls::toggleSpeaker);
}

void CallControls::toggleMute() {
  AudioSource& source = *sound;
  // Saved only on the way into mute: 0.4 is kept, the source goes to 0, and the unmute puts 0.4
  // back.
  if (!muted_) volume_ = source.volume;
  muted_ = !muted_;
  source.volume = muted_ ? 0.0f : volume_;
  if (muted_) engine().service<AudioService>().Stop(source);
  muteButton.Object().SetStyleClass("off", muted_);
  engine().LogInfo(muted_ ? "call muted" : "call unmuted");
}

void CallControls::Update() {
  if (selfView.get() == nullptr) return;  // a voice call shows no camera
  const CameraTexture* camera = Camera();
  const bool showing = cameraWanted_ && camera != nullptr && camera->live();
  // shown_ makes the first frame apply the state even when showing_ already equals it, so the
  // placeholder and button match from the start.
  if (shown_ && showing == showing_) return;
  ShowCamera(showing);
}

void CallControls::toggleCamera() {
  // Off turns the camera itself off (its light too), not only its picture; on asks it to
  // play, also after it gave no picture.
  cameraWanted_ = !showing_;
  if (CameraTexture* camera = Camera()) {
    if (cameraWanted_) {
      engine().service<CameraService>().Play(*camera);
    } else {
      engine().service<CameraService>().Stop(*camera);
    }
  }
  // A camera that is not live yet shows as off here; Update switches the view once it is.
  ShowCamera(cameraWanted_ && Camera() != nullptr && Camera()->live());
}

CameraTexture* CallControls::Camera() const {
  const RawImage* image = selfView->Get<RawImage>();
  Texture* texture = image ? image->texture.get() : nullptr;
  // What camera() said it is.
  return texture != nullptr && texture->camera() != nullptr ? static_cast<CameraTexture*>(texture)
                                                            : nullptr;
}

void CallControls::ShowCamera(bool showing) {
  shown_ = true;
  showing_ = showing;
  if (selfView->activeSelf() != showing) engine().SetActive(*selfView, showing);
  if (cameraOff->activeSelf() == showing) engine().SetActive(*cameraOff, !showing);
  cameraButton.Object().SetStyleClass("off", !showing);
}

void CallControls::toggleSpeaker() {
  speaker_ = !speaker_;
  // While muted, the volume the unmute gives back changes instead.
  float& volume = muted_ ? volume_ : sound->volume;
  // A volume of 0.4 becomes 1.0 on the speaker and 0.4 again off it.
  volume = speaker_ ? volume * kSpeakerGain : volume / kSpeakerGain;
  speakerButton.Object().SetStyleClass("on", speaker_);
  engine().LogInfo(speaker_ ? "speaker on" : "speaker off");
}

}  // namespace cs
