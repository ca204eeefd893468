// The web backend's small services: the one permission the browser asks for, and the device's
// vibration, wake lock and Back button, released with the scene that asked for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device_service.h"
#include "platform/services.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(WebServicesTest, OnlyTheCamerasPermissionReachesThePage) {
  WebEngine web;
  web.backend().webPermission().ForCamera("android.permission.CAMERA");
  auto& permission = web.engine().service<PermissionService>();
  permission.Request("android.permission.RECORD_AUDIO");
  EXPECT_FALSE(permission.IsGranted("android.permission.RECORD_AUDIO"));
  EXPECT_EQ(Page().Take(), Lines{});
  permission.Request("android.permission.CAMERA");
  EXPECT_EQ(Page().Take(), Lines{"camera_permission_request"});
}

TEST(WebServicesTest, TheWakeLockAndBackAreReleasedWithTheSceneThatAskedForThem) {
  WebEngine web;
  web.LoadScene(R"({"objects": [{"name": "Nothing"}]})");
  web.engine().Frame(0.02f);
  auto& device = web.engine().service<DeviceService>();
  Page().Take();
  device.KeepScreenOn();
  device.CaptureBack();
  device.Vibrate({200, 100, 200});
  EXPECT_EQ(Page().Take(), (Lines{"device_keep_screen_on 1", "device_capture_back 1",
                                  "device_vibrate [200,100,200]"}));
  web.LoadScene(R"({"objects": [{"name": "Other"}]})");
  const Lines calls = web.Frame();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "device_keep_screen_on 0"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "device_capture_back 0"), calls.end());
}

}  // namespace
}  // namespace cs::testing
