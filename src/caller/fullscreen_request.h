// Asks for the whole screen, from a button (answering the call).
#pragma once

#include "engine/component.h"
#include "engine/registry.h"
#include "platform/device_service.h"

namespace cs {

class FullscreenRequest : public Component {
 public:
  static void Register(TypeBuilder<FullscreenRequest>& type) {
    type.Operation("request", &FullscreenRequest::request);
  }
  void request() { engine().service<DeviceService>().RequestFullscreen(); }
};

}  // namespace cs
