#include "platform/web/web_services.h"

#include <emscripten/emscripten.h>

#include <string>

namespace cs {

namespace {

EM_JS(int, js_camera_permission_granted, (), { return CallStageWeb.permission.granted() ? 1 : 0; });
EM_JS(void, js_camera_permission_request, (), { CallStageWeb.permission.request(); });
EM_JS(void, js_share_text, (const char* text), { CallStageWeb.share.text(UTF8ToString(text)); });
EM_JS(void, js_open_url, (const char* url), { CallStageWeb.openUrl(UTF8ToString(url)); });

}  // namespace

bool WebPermission::Supported(std::string_view permission) {
  if (permission == kCameraPermission) return true;
  trace().Warn("web: the permission '" + std::string(permission) + "' is not supported here");
  return false;
}

bool WebPermission::DoIsGranted(std::string_view permission) {
  return Supported(permission) && js_camera_permission_granted() != 0;
}

void WebPermission::DoRequest(std::string_view permission) {
  if (Supported(permission)) js_camera_permission_request();
}

void WebShare::DoShareText(std::string_view text) {
  js_share_text(std::string(text).c_str());
}

void WebUrl::DoOpen(std::string_view url) {
  js_open_url(std::string(url).c_str());
}

}  // namespace cs
