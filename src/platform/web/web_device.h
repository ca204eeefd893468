// The phone through the browser: vibration, the wake lock, full screen, the Back button and
// notifications (web/device.js, web/notice.js).
//
// Implements: navigator.vibrate where present (its absence is logged once), the Screen Wake
// Lock (re-acquired when the page is shown again), the Fullscreen API, a history entry that
// turns Back into `back`, and a notification that rings for a call coming due while the page
// is hidden.
// Lacks: nothing of the interface; a browser without a feature says so once in the log.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_service.h"
#include "platform/web/page_calls.h"

namespace cs {

class WebDevice : public DeviceService {
 protected:
  void DoRelease() override {
    js_device_keep_screen_on(0);
    js_device_capture_back(0);
    js_notice_cancel();
  }
  void DoVibrate(const std::vector<int>& pattern) override {
    js_device_vibrate(nlohmann::json(pattern).dump().c_str());
  }
  void DoKeepScreenOn() override { js_device_keep_screen_on(1); }
  void DoRequestFullscreen() override { js_device_fullscreen(); }
  void DoCaptureBack() override { js_device_capture_back(1); }
  void DoAskToNotify() override { js_notice_ask(); }
  void DoNotifyIncoming(int seconds, std::string_view title,
                        const std::vector<int>& pattern) override {
    js_notice_incoming(seconds, std::string(title).c_str(), nlohmann::json(pattern).dump().c_str());
  }
  void DoCancelIncoming() override { js_notice_cancel(); }
};

}  // namespace cs
