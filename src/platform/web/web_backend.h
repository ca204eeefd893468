// The web backend: the app in a browser, compiled with Emscripten.
//
// Implements every Backend service: the browser's camera permission (WebPermission),
// share sheet (WebShare), link opening (WebUrl), the stage and the DOM drawing of the scene
// (WebScreen), getUserMedia cameras (WebCamera), Web Audio playback and spectrum (WebAudio),
// and the simulated ad networks shown on the page as test ads. Its JS side is web/platform.js.
// Lacks: real ad networks (test ads only: nothing leaves the machine).
//
// The C++ reaches the page through EM_JS functions in each file. Their JS bodies avoid `===`,
// `!==` and `=>`: clang-format would split those tokens.
#pragma once

#include "platform/adsim/ad_simulation.h"
#include "platform/backend.h"
#include "platform/web/web_ads.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_camera.h"
#include "platform/web/web_screen.h"
#include "platform/web/web_services.h"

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
  AdMediationSdk& ads() override { return ads_.sdk; }
  SecondaryAdNetwork& net2() override { return ads_.net2; }
  void EndFrame(Engine& engine) override;

  WebScreen& webScreen() { return screen_; }
  WebCamera& webCamera() { return camera_; }
  WebAdPresenter& adPresenter() { return presenter_; }
  AdSimulation& adSimulation() { return ads_; }

 private:
  WebPermission permission_;
  WebShare share_;
  WebUrl url_;
  WebScreen screen_;
  WebCamera camera_;
  WebAudio audio_;
  AdSimulation ads_;
  WebAdPresenter presenter_{ads_.sdk, ads_.net2};
};

}  // namespace cs
