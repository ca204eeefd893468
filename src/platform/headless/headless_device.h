// The headless phone: vibration, keeping the screen on, full screen, the Back button's capture
// and notifications are the trace lines their fronts write, and nothing more: there is no
// phone to drive. Whether the screen is kept on now is kept for tests.
#pragma once

#include <string_view>
#include <vector>

#include "platform/device_service.h"

namespace cs {

class HeadlessDevice : public DeviceService {
 public:
  bool screenKeptOn = false;

 protected:
  void DoRelease() override { screenKeptOn = false; }
  void DoVibrate(const std::vector<int>&) override {}
  void DoKeepScreenOn() override { screenKeptOn = true; }
  void DoRequestFullscreen() override {}
  void DoCaptureBack() override {}
  void DoAskToNotify() override {}
  void DoNotifyIncoming(int, std::string_view, const std::vector<int>&) override {}
  void DoCancelIncoming() override {}
};

}  // namespace cs
