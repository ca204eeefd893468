#include "platform/headless/headless_services.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"

namespace cs {

namespace {

// Reports the scripted picture, read afresh on every call.
class HeadlessCameraTexture : public CameraTexture {
 public:
  HeadlessCameraTexture(std::string device, const CameraPicture& picture)
      : device_(std::move(device)), picture_(&picture) {}
  const std::string& deviceName() const override { return device_; }
  // A scripted picture needs no starting or stopping; the service front traces the call.
  void Play() override {}
  void Stop() override {}
  int width() const override { return picture_->width; }
  int height() const override { return picture_->height; }
  bool videoVerticallyMirrored() const override { return picture_->mirrored; }
  int videoRotationAngle() const override { return picture_->angle; }
  bool live() const override { return true; }

 private:
  std::string device_;
  const CameraPicture* picture_;
};

}  // namespace

std::shared_ptr<CameraTexture> HeadlessCamera::DoCreateTexture(const std::string& device, int,
                                                               int) {
  const bool known = std::any_of(devices.begin(), devices.end(),
                                 [&](const CameraDevice& d) { return d.name == device; });
  if (!known || !picture.yields) return nullptr;
  return std::make_shared<HeadlessCameraTexture>(device, picture);
}

}  // namespace cs
