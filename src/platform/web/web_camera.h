// Web camera: the browser's video inputs and getUserMedia streams.
//
// Implements: the device list in the browser's order, each camera's facing taken from its
// capabilities, else from its label ("front", "back", ...); a camera whose facing cannot be
// told counts as front-facing, as on a laptop. A live texture is a getUserMedia stream for
// the chosen device at the requested size (as an ideal, the camera picks the nearest); its
// width and height are the stream's actual ones once it plays, the requested ones before.
// The picture is never mirrored or turned: browsers deliver upright video. Stopping a
// texture stops its stream's tracks (the camera's light goes out); playing it again opens a
// new stream.
// Lacks: nothing of the interface. A denied or missing camera leaves the texture without a
// picture, and raw images showing it keep their placeholder.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services.h"

namespace cs {

class WebCameraTexture : public CameraTexture {
 public:
  WebCameraTexture(int id, std::string device, int width, int height)
      : id_(id), device_(std::move(device)), width_(width), height_(height) {}

  const std::string& deviceName() const override { return device_; }
  void Play() override;
  void Stop() override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool videoVerticallyMirrored() const override { return false; }
  int videoRotationAngle() const override { return 0; }

  int id() const { return id_; }
  bool live() const override { return live_; }
  // Called by the page when the stream starts, changes size or ends.
  void Update(int width, int height, bool live);

 private:
  int id_;
  std::string device_;
  int width_, height_;
  bool live_ = false;
};

class WebCamera : public CameraService {
 public:
  // The page reports a texture's stream state (see WebCameraTexture::Update).
  void Report(int id, int width, int height, bool live);

 protected:
  std::vector<CameraDevice> DoDevices() override;
  std::shared_ptr<CameraTexture> DoCreateTexture(const std::string& device, int width,
                                                 int height) override;

 private:
  std::map<int, std::weak_ptr<WebCameraTexture>> textures_;
};

}  // namespace cs
