// Headless services: scripted devices that answer deterministically.
//
// Implements: camera permission (scripted answer), share sheet and URL opening (the trace
// line the service front writes is the whole effect here: there is no screen to show them
// on; a scripted failure adds a warning, and the app reads no result either way), screen size,
// camera devices and live textures (scripted size, mirroring, rotation), a wall clock that
// starts at a set time and runs with the engine's virtual time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock_service.h"
#include "platform/services.h"

namespace cs {

class HeadlessPermission : public PermissionService {
 public:
  bool granted = false;
  // The user's answer to the next request, if any: it becomes the permission's state.
  std::optional<bool> answerNextRequest;

 protected:
  bool DoIsGranted(std::string_view) override { return granted; }
  void DoRequest(std::string_view) override {
    if (answerNextRequest) granted = *answerNextRequest;
    answerNextRequest.reset();
  }
};

class HeadlessShare : public ShareService {
 public:
  bool failNext = false;  // the next share sheet fails to open

 protected:
  void DoShareText(std::string_view) override { Show(); }
  void DoShareLink(std::string_view, std::string_view) override { Show(); }

 private:
  void Show() {
    if (std::exchange(failNext, false)) trace().Warn("share: the share sheet could not be shown");
  }
};

class HeadlessUrl : public UrlService {
 public:
  bool failNext = false;  // the next address fails to open

 protected:
  void DoOpen(std::string_view) override {
    if (std::exchange(failNext, false)) trace().Warn("url: the address could not be opened");
  }
};

class HeadlessScreen : public ScreenService {
 public:
  int w = 1080, h = 1920;

 protected:
  ScreenSize DoSize() const override { return {w, h}; }
};

class HeadlessClock : public ClockService {
 public:
  // The wall time when the run began: Monday 2027-01-04 09:30 UTC unless set.
  WallTime start{1799055000, 0};
  // Moves the clock on with the engine's virtual time.
  void Advance(double seconds) { elapsed_ += seconds; }

 protected:
  WallTime DoNow() override {
    return {start.seconds + static_cast<std::int64_t>(elapsed_), start.utcOffsetMinutes};
  }

 private:
  double elapsed_ = 0;
};

// What every camera texture reports, scriptable while the camera runs.
struct CameraPicture {
  int width = 1280, height = 720;
  bool mirrored = false;
  int angle = 0;
  bool yields = true;  // false: a matching device opens no texture
};

class HeadlessCamera : public CameraService {
 public:
  std::vector<CameraDevice> devices{{"Front Camera", true}, {"Back Camera", false}};
  CameraPicture picture;

 protected:
  std::vector<CameraDevice> DoDevices() override { return devices; }
  std::shared_ptr<CameraTexture> DoCreateTexture(const std::string& device, int width,
                                                 int height) override;
};

}  // namespace cs
