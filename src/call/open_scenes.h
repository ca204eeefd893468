// Moves between scenes and reaches the app's store page; asks for the camera permission.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class OpenScenes : public Component {
 public:
  static void Register(TypeBuilder<OpenScenes>& type);

  // Asks for the camera permission once when it has not been granted.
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
