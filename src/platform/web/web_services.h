// Web services: the browser's camera permission, share sheet, link opening and screen size.
//
// Implements: camera permission (Permissions API state, else what getUserMedia last
// answered; a request opens the browser's prompt and is not awaited), share (navigator.share
// with the text alone, else an on-page panel showing the text with a Copy button), URL
// opening (a new tab, noopener). The screen is WebScreen (web_screen.h).
// Lacks: any permission other than the camera's (logged as unsupported, answered "no").
#pragma once

#include <string_view>

#include "platform/services.h"

namespace cs {

// The browser has one permission the app asks for, the camera's: the app names it (its
// platform name) with ForCamera; any other is not supported here.
class WebPermission : public PermissionService {
 public:
  void ForCamera(std::string name) { camera_ = std::move(name); }

 protected:
  bool DoIsGranted(std::string_view permission) override;
  void DoRequest(std::string_view permission) override;

 private:
  bool Supported(std::string_view permission);
  std::string camera_;
};

class WebShare : public ShareService {
 protected:
  void DoShareText(std::string_view text) override;
};

class WebUrl : public UrlService {
 protected:
  void DoOpen(std::string_view url) override;
};

}  // namespace cs
