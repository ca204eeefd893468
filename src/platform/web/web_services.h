// Web services: the browser's camera permission, share sheet, link opening and screen size.
//
// Implements: camera permission (Permissions API state, else what getUserMedia last
// answered; a request opens the browser's prompt and is not awaited), share (navigator.share
// with the text alone, else an on-page panel showing the text with a Copy button), URL
// opening (a new tab, noopener). The screen is WebScreen (web_screen.h).
// Lacks: any permission other than the camera's (logged as unsupported, answered "no").
#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_hooks.h"

namespace cs {

// The browser has one permission the app asks for, the camera's: the app names it (its
// platform name) with ForCamera; any other is not supported here.
class WebPermission : public PageHooks<PermissionService> {
 public:
  void ForCamera(std::string name) { camera_ = std::move(name); }

 protected:
  bool DoIsGranted(std::string_view permission) override {
    return Supported(permission) && js_camera_permission_granted() != 0;
  }
  void DoRequest(std::string_view permission) override {
    if (Supported(permission)) js_camera_permission_request();
  }

 private:
  bool Supported(std::string_view permission) {
    if (!camera_.empty() && permission == camera_) return true;
    trace().Warn("web: the permission '" + std::string(permission) + "' is not supported here");
    return false;
  }
  std::string camera_;
};

// Their hooks are the page calls' (page_calls.js).
using WebShare = PageHooks<ShareService>;
using WebUrl = PageHooks<UrlService>;

}  // namespace cs
