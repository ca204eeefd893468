/*
 * Plays one camera texture and shares it between the main picture and the popup. Start picks the
 * camera and sets camAvailable_; until then Update does nothing. From then on each Update reads
 * the picture's ratio, mirroring and rotation afresh from the texture and applies them to both
 * views.
 */
#include "call/webcam.h"

#include <cstdint>

#include "engine/game_object.h"

namespace cs {

void Webcam::Register(TypeBuilder<Webcam>& type) {
  type.Field("background", &Webcam::background)
      .Field("backgroundpopup", &Webcam::backgroundpopup)
      .Field("fit", &Webcam::fit)
      .Field("fitpopup", &Webcam::fitpopup)
      .Field("frontFacing", &Webcam::frontFacing)
      .Field("Popup", &Webcam::Popup)
      .Private("camAvailable", &Webcam::camAvailable_)
      .Operation("goToPopUP", &Webcam::goToPopUP);
}

void Webcam::Start() {
  background.Require();
  CameraService& camera = engine().service<CameraService>();
  const std::vector<CameraDevice> devices = camera.Devices();
  if (devices.empty()) return;
  for (const CameraDevice& device : devices) {
    // The first device with the wanted facing wins; with none, camTexture_ stays empty and no
    // picture is set.
    if (device.isFrontFacing == frontFacing) {
      const ScreenSize screen = engine().service<ScreenService>().Size();
      camTexture_ = camera.CreateTexture(device.name, screen.width, screen.height);
      break;
    }
  }
  if (!camTexture_) return;
  camera.Play(*camTexture_);
  background->texture = camTexture_;
  camAvailable_ = true;
  RawImage* popupImage = Popup->Get<RawImage>();
  if (popupImage == nullptr) {
    throw MissingReferenceError("'" + Popup->Path() + "' (Popup) has no raw image");
  }
  popupImage->texture = camTexture_;
}

void Webcam::Update() {
  if (!camAvailable_) return;
  const float ratio =
      static_cast<float>(camTexture_->width()) / static_cast<float>(camTexture_->height());
  fit->aspectRatio = ratio;
  // A mirrored picture is flipped back by a negative vertical scale, and a rotation of 90 is
  // undone below by an angle of -90.
  const float vertical = camTexture_->videoVerticallyMirrored() ? -1.0f : 1.0f;
  background.Object().rect().localScale = Vec3{1.0f, vertical, 1.0f};
  // Negated in 64 bits: the int's own negation overflows for its lowest value.
  const float angle =
      static_cast<float>(-static_cast<std::int64_t>(camTexture_->videoRotationAngle()));
  background.Object().rect().localRotation = Vec3{0.0f, 0.0f, angle};
  fitpopup->aspectRatio = ratio;
  backgroundpopup.Object().rect().localScale = Vec3{1.0f, vertical, 1.0f};
  backgroundpopup.Object().rect().localRotation = Vec3{0.0f, 0.0f, angle};
}

}  // namespace cs
