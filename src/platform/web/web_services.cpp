/*
 * Turns permission, share and link requests into calls on the page. Texts and links are copied
 * into a std::string first, because a string_view need not end in the null that a C string
 * requires.
 */
#include "platform/web/web_services.h"

#include <string>

#include "platform/web/page_calls.h"

namespace cs {

// An empty camera_ matches nothing, so until ForCamera has named the permission even an empty name
// is refused with a warning.
bool WebPermission::Supported(std::string_view permission) {
  if (!camera_.empty() && permission == camera_) return true;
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
