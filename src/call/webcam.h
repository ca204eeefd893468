// Shows the live picture of the camera with the wanted facing in the main picture and the
// popup view, and keeps both upright and at the camera's aspect ratio every frame.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/controls.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "platform/services.h"

namespace cs {

class Webcam : public Component {
 public:
  static void Register(TypeBuilder<Webcam>& type);

  void Start() override;
  void Update() override;
  // Bound by scenes; does nothing.
  void goToPopUP() {}

  Ref<RawImage> background;
  Ref<RawImage> backgroundpopup;
  Ref<AspectRatioFitter> fit;
  Ref<AspectRatioFitter> fitpopup;
  bool frontFacing = false;
  Ref<GameObject> Popup;

  bool camAvailable() const { return camAvailable_; }

 private:
  bool camAvailable_ = false;
  std::shared_ptr<CameraTexture> camTexture_;
};

}  // namespace cs
