/*
 * Opens the page's camera streams and mirrors their state in textures. DoCreateTexture gets an id
 * from the page, and Report later uses that id to pass the stream's size and liveness to the
 * texture. The service holds its textures weakly, so their users alone decide how long a stream
 * stays open.
 */
#include "platform/web/web_camera.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/web/page_calls.h"
#include "platform/web/page_values.h"

namespace cs {

void WebCameraTexture::Play() {
  js_camera_play(id_);
}

void WebCameraTexture::Stop() {
  // Set at once, without waiting for the page's report, so a raw image falls back to its
  // placeholder at its next draw.
  live_ = false;
  js_camera_stop(id_);
}

void WebCameraTexture::Update(int width, int height, bool live) {
  // A report without a size, such as 0 by 0, keeps the last known one.
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
  }
  live_ = live;
}

std::vector<CameraDevice> WebCamera::DoDevices() {
  const std::string text = TakePageText(js_camera_devices());
  // With exceptions off, malformed text parses to a discarded value, which is no array and so
  // gives an empty list.
  const auto list = nlohmann::json::parse(std::string_view(text), nullptr, false);
  std::vector<CameraDevice> devices;
  if (!list.is_array()) return devices;
  for (const auto& entry : list) {
    devices.push_back({entry.value("name", std::string()), entry.value("front", true)});
  }
  return devices;
}

void WebCamera::Report(int id, int width, int height, bool live) {
  auto found = textures_.find(id);
  if (found == textures_.end()) return;
  if (auto texture = found->second.lock()) {
    texture->Update(width, height, live);
  } else {
    // The last holder is gone; a late report clears the entry.
    textures_.erase(found);
  }
}

std::shared_ptr<CameraTexture> WebCamera::DoCreateTexture(const std::string& device, int width,
                                                          int height) {
  const int id = js_camera_open(device.c_str(), width, height);
  if (id == 0) return nullptr;
  // The stream ends with the last holder of the texture.
  auto texture = std::shared_ptr<WebCameraTexture>(new WebCameraTexture(id, device, width, height),
                                                   [](WebCameraTexture* t) {
                                                     js_camera_close(t->id());
                                                     delete t;
                                                   });
  textures_[id] = texture;
  return texture;
}

}  // namespace cs
