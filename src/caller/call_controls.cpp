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
  if (!muted_) volume_ = source.volume;
  muted_ = !muted_;
  source.volume = muted_ ? 0.0f : volume_;
  if (muted_) engine().service<AudioService>().Stop(source);
  muteButton.Object().SetStyleClass("off", muted_);
  engine().LogInfo(muted_ ? "call muted" : "call unmuted");
}

void CallControls::toggleCamera() {
  GameObject& view = *selfView;
  const bool on = !view.activeSelf();
  // The camera itself goes off (its light too), not only its picture.
  const RawImage* image = view.Get<RawImage>();
  Texture* texture = image ? image->texture.get() : nullptr;
  if (texture != nullptr && texture->camera() != nullptr) {
    auto& camera = static_cast<CameraTexture&>(*texture);  // what camera() said it is
    if (on) {
      engine().service<CameraService>().Play(camera);
    } else {
      engine().service<CameraService>().Stop(camera);
    }
  }
  engine().SetActive(view, on);
  engine().SetActive(*cameraOff, !on);
  cameraButton.Object().SetStyleClass("off", !on);
}

void CallControls::toggleSpeaker() {
  speaker_ = !speaker_;
  // While muted, the volume the unmute gives back changes instead.
  float& volume = muted_ ? volume_ : sound->volume;
  volume = speaker_ ? volume * kSpeakerGain : volume / kSpeakerGain;
  speakerButton.Object().SetStyleClass("on", speaker_);
  engine().LogInfo(speaker_ ? "speaker on" : "speaker off");
}

}  // namespace cs
