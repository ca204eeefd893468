#include "caller/camera_rest.h"

#include "caller/call_countdown.h"
#include "platform/services.h"

namespace cs {

void CameraRest::Register(TypeBuilder<CameraRest>& type) {
  type.Field("view", &CameraRest::view)
      .Field("waiting", &CameraRest::waiting)
      .Field("standby", &CameraRest::standby);
}

void CameraRest::Start() {
  // The registry builds only CallCountdowns under that type name.
  countdown_ = static_cast<const CallCountdown*>(gameObject().FindComponent("CallCountdown"));
}

void CameraRest::Update() {
  Texture* texture = view->texture.get();
  if (texture == nullptr || texture->camera() == nullptr) return;
  const double left = countdown_ != nullptr ? countdown_->secondsToRing() : -1;
  // Called off, the call does not ring: the camera stays off until the scene goes.
  const bool soon = left >= 0 && left <= kWakeSeconds;
  const bool rest = (waiting->activeSelf() || standby->activeSelf()) && !soon;
  if (rest == resting_) return;
  resting_ = rest;
  auto& camera = static_cast<CameraTexture&>(*texture);
  if (rest) {
    engine().service<CameraService>().Stop(camera);
  } else {
    engine().service<CameraService>().Play(camera);
  }
}

}  // namespace cs
