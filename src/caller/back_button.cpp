#include "caller/back_button.h"
#include "platform/device_service.h"

namespace cs {

void BackButton::Register(TypeBuilder<BackButton>& type) {
  type.Field("button", &BackButton::button);
}

void BackButton::Start() {
  engine().device().CaptureBack();
  Subscribe(engine().device().back, "back", [this] {
    GameObject& target = button.Object();
    if (target.activeInHierarchy()) engine().Press(target);
  });
}

}  // namespace cs
