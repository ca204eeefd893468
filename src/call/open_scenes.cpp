/*
 * Passes the registered operations on to the engine and the platform services: loading a scene,
 * sharing the store link or opening it. Share and RateUs read the link from the settings at each
 * call, through storePageLink.
 */
#include "call/open_scenes.h"

#include "engine/engine.h"
#include "platform/services.h"

namespace cs {

void OpenScenes::Register(TypeBuilder<OpenScenes>& type) {
  type.Operation("OpenScene", &OpenScenes::OpenScene)
      .Operation("Share", &OpenScenes::Share)
      .Operation("RateUs", &OpenScenes::RateUs);
}

void OpenScenes::Start() {
  if (gameObject().FindComponent("Webcam") == nullptr) return;
  if (engine().service<PermissionService>().IsGranted(kCameraPermission)) return;
  // Nothing here waits for the answer to the request.
  engine().service<PermissionService>().Request(kCameraPermission);
}

void OpenScenes::OpenScene(const std::string& sceneName) {
  engine().LoadScene(sceneName);
  engine().LogInfo("ShowInter");
}

void OpenScenes::Share() {
  engine().service<ShareService>().ShareText(storePageLink());
}

void OpenScenes::RateUs() {
  engine().service<UrlService>().Open(storePageLink());
}

// The configuration checked it at start-up: an http(s) address.
const std::string& OpenScenes::storePageLink() const {
  return engine().settings().Text(kStorePageLinkSetting);
}

}  // namespace cs
