/*
 * Captures Back in Start and presses the button's object on each Back event, or does nothing while
 * that object is inactive in the hierarchy.
 */
#include "caller/back_button.h"
#include "platform/device_service.h"

namespace cs {

void BackButton::Register(TypeBuilder<BackButton>& type) {
  type.Field("button", &BackButton::button);
}

void BackButton::Start() {
  engine().service<DeviceService>().CaptureBack();
  Subscribe(engine().service<DeviceService>().back, "back", [this] {
    GameObject& target = button.Object();
    if (target.activeInHierarchy()) engine().Press(target);
  });
}

}  // namespace cs
