// The phone through the browser: vibration, the wake lock, full screen, the Back button and
// notifications (web/device.js, web/notice.js).
//
// Implements: navigator.vibrate where present (its absence is logged once), the Screen Wake
// Lock (re-acquired when the page is shown again), the Fullscreen API, a history entry that
// turns Back into `back`, and a notification that rings for a call coming due while the page
// is hidden.
// Lacks: nothing of the interface; a browser without a feature says so once in the log.
#pragma once

#include "platform/device_service.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_hooks.h"

namespace cs {

// Vibration, full screen and notifications are the page calls' hooks (page_calls.js).
class WebDevice : public PageHooks<DeviceService> {
 protected:
  void DoRelease() override {
    js_device_keep_screen_on(0);
    js_device_capture_back(0);
    js_notice_cancel();
  }
  void DoKeepScreenOn() override { js_device_keep_screen_on(1); }
  void DoCaptureBack() override { js_device_capture_back(1); }
};

}  // namespace cs
