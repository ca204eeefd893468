// Moves between scenes and reaches the app's store page; asks for the camera permission where
// the camera is shown.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

// The app setting that holds the store page's link (the configuration file's key).
inline constexpr std::string_view kStorePageLinkSetting = "storePageLink";
// The platform's name of the camera permission.
inline constexpr std::string_view kCameraPermission = "android.permission.CAMERA";

class OpenScenes : public Component {
 public:
  static void Register(TypeBuilder<OpenScenes>& type);

  // Asks for the camera permission once when it has not been granted, on a scene that shows
  // the camera (a Webcam on the same object): not before the user knows why.
  void Start() override;

  // Loads the named scene (unchanged), then logs "ShowInter".
  void OpenScene(const std::string& sceneName);
  // Offers the store page link through the share sheet.
  void Share();
  // Opens the store page link.
  void RateUs();

 private:
  const std::string& storePageLink() const;
};

}  // namespace cs
