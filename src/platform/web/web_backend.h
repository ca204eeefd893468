// The web backend: the app in a browser, compiled with Emscripten.
//
// Implements every Backend service: the browser's camera permission (WebPermission),
// share sheet (WebShare), link opening (WebUrl), the stage and the DOM drawing of the scene
// (WebScreen), getUserMedia cameras (WebCamera), Web Audio playback and spectrum (WebAudio),
// the simulated ad networks shown on the page as test ads (WebAdPresenter), and IndexedDB
// storage and the phone's vibration, wake lock, full screen and Back (WebStorage, WebDevice).
// It runs the engine one frame per animation frame and delivers the page's input between
// frames. Lacks: real ad networks (test ads only: nothing leaves the machine).
//
// Every call between the C++ and the page (web/platform.js, web/ads.js, web/boot.js):
//
//   C++ -> page (EM_JS; JS bodies avoid `===`, `!==` and `=>`: clang-format splits them)
//   [x] frames     js_frame_done (web_exports.cpp), js_fatal (web_backend.cpp)
//   [x] screen     js_screen_width, js_screen_height, js_stage_width, js_stage_height,
//                  js_device_pixel_ratio (web_screen.cpp)
//   [x] dom        js_dom_create, js_dom_remove, js_dom_clear, js_dom_visible, js_dom_box,
//                  js_dom_classes, js_dom_transform, js_dom_text, js_dom_label, js_dom_sprite,
//                  js_dom_tint, js_dom_raw (web_screen.cpp)
//   [x] camera     js_camera_devices, js_camera_open, js_camera_play, js_camera_close
//                  (web_camera.cpp)
//   [x] permission js_camera_permission_granted, js_camera_permission_request
//   [x] share, url js_share_text, js_open_url (web_services.cpp)
//   [x] audio      js_audio_has, js_audio_play, js_audio_stop, js_audio_read (web_audio.cpp)
//   [x] ads        js_ad_full_screen, js_ad_full_screen_closed, js_ad_banner, js_ad_debugger
//                  (web_ads.cpp)
//   [x] log        js_log_line (web_trace_sink.cpp)
//   [x] inputs     js_input_text, js_input_choice, js_input_picker, js_media_raw
//                  (web_inputs.cpp)
//   [x] storage    js_storage_read, js_storage_write (web_storage.cpp)
//   [x] device     js_device_vibrate, js_device_keep_screen_on, js_device_fullscreen,
//                  js_device_capture_back (web_storage.cpp)
//
//   page -> C++ (exported, web_exports.cpp; input is queued for the next frame)
//   [x] animation frames  -> one engine frame each (Run)
//   [x] cs_web_press      a tap on a scene button (queued)
//   [x] cs_web_ad_close   the user closed the full-screen test ad (queued)
//   [x] cs_web_ad_watched the rewarded test video ran to its end (queued)
//   [x] cs_web_camera     a camera stream's size and playing state
//   [x] cs_web_warn       a warning line of the page's own, into the log
//   [x] cs_web_text, cs_web_choice, cs_web_picked  text typed, an option chosen, a file
//                         picked and checked by the page (queued)
//   [x] cs_web_back       the phone's Back button while captured (queued)
//   [x] cs_web_storage_failed  a write IndexedDB refused
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/adsim/ad_simulation.h"
#include "platform/backend.h"
#include "platform/web/web_ads.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_camera.h"
#include "platform/web/web_screen.h"
#include "platform/web/web_services.h"
#include "platform/web/web_storage.h"

namespace cs {

class WebBackend : public Backend {
 public:
  WebBackend() { ads_.SetPresenter(&presenter_); }

  PermissionService& permission() override { return permission_; }
  ShareService& share() override { return share_; }
  UrlService& url() override { return url_; }
  ScreenService& screen() override { return screen_; }
  CameraService& camera() override { return camera_; }
  AudioService& audio() override { return audio_; }
  StorageService& storage() override { return storage_; }
  DeviceService& device() override { return device_; }
  AdMediationSdk& ads() override { return ads_.sdk; }
  SecondaryAdNetwork& net2() override { return ads_.net2; }
  void EndFrame(Engine& engine) override;

  // The simulated ad networks behind ads() and net2(), for the app configuration.
  AdSimulation& adSimulation() { return ads_; }

  // Runs `engine` from now on, one frame per animation frame, and takes the page's calls.
  // Returns at once.
  void Run(Engine& engine);
  // Shows an error on the page in place of the app (the app cannot start).
  static void ShowFatal(const std::string& message);

  // ---- Reached by the page's calls (web_exports.cpp)
  // One frame at an animation frame's timestamp (milliseconds): the queued input, then the
  // engine's frame.
  void Tick(double timestamp);
  // Input to deliver before the next frame, in order.
  void QueueInput(std::function<void()> input);
  void LogWarning(const std::string& line);
  WebScreen& webScreen() { return screen_; }
  WebCamera& webCamera() { return camera_; }
  WebAdPresenter& adPresenter() { return presenter_; }
  WebStorage& webStorage() { return storage_; }
  WebDevice& webDevice() { return device_; }

 private:
  void DeliverInput();

  WebPermission permission_;
  WebShare share_;
  WebUrl url_;
  WebScreen screen_;
  WebCamera camera_;
  WebAudio audio_;
  AdSimulation ads_;
  WebAdPresenter presenter_{ads_.sdk, ads_.net2};
  WebStorage storage_;
  WebDevice device_;
  Engine* engine_ = nullptr;
  double lastTimestamp_ = -1;
  std::vector<std::function<void()>> input_;
};

}  // namespace cs
