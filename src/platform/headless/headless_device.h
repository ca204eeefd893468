// The headless phone: vibration, keeping the screen on, full screen and the Back button's
// capture are the trace lines their fronts write, and nothing more: there is no phone to drive.
#pragma once

#include <vector>

#include "platform/device_service.h"

namespace cs {

class HeadlessDevice : public DeviceService {
 protected:
  void DoRelease() override {}
  void DoVibrate(const std::vector<int>&) override {}
  void DoKeepScreenOn() override {}
  void DoRequestFullscreen() override {}
  void DoCaptureBack() override {}
};

}  // namespace cs
