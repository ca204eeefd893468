// The web backend's small services: the one permission the browser asks for, the device's
// vibration, wake lock and Back button, released with the scene that asked for them, and the
// hooks that only pass their arguments on to the page and its answer back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/device_service.h"
#include "platform/microphone_service.h"
#include "platform/services.h"
#include "platform/speech_service.h"
#include "platform/storage_service.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(WebServicesTest, OnlyTheCamerasPermissionReachesThePage) {
  WebEngine web;
  // Names the one permission that is passed on to the page; a request for a different one is not
  // granted and leaves no page call.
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
  // What the device is asked for below is held by a scene, so one is loaded and a frame run first.
  // The Take before the requests drops the calls this made.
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
  // The releases show up in what this frame returns, along with the calls for the new scene, so
  // each is searched for and neither their order nor the other calls matter.
  const Lines calls = web.Frame();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "device_keep_screen_on 0"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "device_capture_back 0"), calls.end());
}

TEST(WebServicesTest, PassingHooksGiveThePageEachArgumentAsItsCallTakesIt) {
  WebEngine web;
  Engine& engine = web.engine();
  Page().Take();
  // Texts as strings, lists as JSON, numbers as they are.
  const struct {
    std::function<void()> call;
    // The whole line the page records: the hook's name, then its arguments parted by spaces. The
    // storage write's line holds its key and media list but not the record text "{}".
    std::string page;
  } cases[] = {
      {[&] { engine.service<ShareService>().ShareText("Hi & bye"); }, "share_text Hi & bye"},
      {[&] { engine.service<UrlService>().Open("https://example.test/a"); },
       "open_url https://example.test/a"},
      {[&] { engine.service<AudioService>().SetOutputGain(0.5f); }, "audio_output_gain 0.5"},
      {[&] { engine.service<DeviceService>().NotifyIncoming(90, "Alex", {400, 200}); },
       "notice_incoming 90 Alex [400,200]"},
      {[&] { engine.service<StorageService>().Write("profile", "{}", {"photo-1", "video-2"}); },
       R"(storage_write profile ["photo-1","video-2"])"},
      {[&] { engine.service<DeviceService>().RequestFullscreen(); }, "device_fullscreen"},
  };
  // Take empties the page's record as it reads it, so each case is compared with its own call
  // alone, and a second call from the same hook would fail it.
  for (const auto& c : cases) {
    c.call();
    EXPECT_EQ(Page().Take(), Lines{c.page});
  }
}

TEST(WebServicesTest, PassingHooksGiveBackThePagesAnswerAsTheInterfaceTypesIt) {
  WebEngine web;
  Engine& engine = web.engine();
  Page().media = {"photo-1"};
  Page().language = "fr-FR";
  Page().microphoneLevel = 0.25f;
  auto& storage = engine.service<StorageService>();
  EXPECT_TRUE(storage.HasMedia("photo-1"));
  EXPECT_FALSE(storage.HasMedia("photo-2"));
  EXPECT_EQ(engine.service<SpeechService>().Language(), "fr-FR");
  auto& microphone = engine.service<MicrophoneService>();
  microphone.Open();
  // An empty report means the microphone opened, a text that it was refused. Level stays 0 until
  // this arrives, whatever level the page holds, so without it the 0.25 would not come back.
  web.backend().webMicrophone().Report("");
  EXPECT_EQ(microphone.Level(), 0.25f);
}

}  // namespace
}  // namespace cs::testing
