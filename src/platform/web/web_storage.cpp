#include "platform/web/web_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/trace.h"

namespace cs {

namespace {

// The record's text (malloc'd, freed by the caller), or null when there is none.
EM_JS(char*, js_storage_read, (const char* key), {
  const text = CallStageWeb.storage.read(UTF8ToString(key));
  if (text == null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
EM_JS(void, js_storage_write, (const char* key, const char* record, const char* media), {
  CallStageWeb.storage.write(UTF8ToString(key), UTF8ToString(record),
                             JSON.parse(UTF8ToString(media)));
});
EM_JS(void, js_device_vibrate, (const char* pattern),
      { CallStageWeb.device.vibrate(JSON.parse(UTF8ToString(pattern))); });
EM_JS(void, js_device_keep_screen_on, (int on), { CallStageWeb.device.keepScreenOn(on != 0); });
EM_JS(void, js_device_fullscreen, (), { CallStageWeb.device.fullscreen(); });
EM_JS(void, js_device_capture_back, (int on), { CallStageWeb.device.captureBack(on != 0); });

}  // namespace

std::optional<std::string> WebStorage::DoRead(std::string_view key) {
  char* text = js_storage_read(std::string(key).c_str());
  if (text == nullptr) return std::nullopt;
  std::string record(text);
  std::free(text);
  return record;
}

void WebStorage::DoWrite(std::string_view key, std::string_view record,
                         const std::vector<std::string>& media) {
  std::string list;
  TraceArg(media).AppendTo(list);
  js_storage_write(std::string(key).c_str(), std::string(record).c_str(), list.c_str());
}

void WebDevice::DoRelease() {
  js_device_keep_screen_on(0);
  js_device_capture_back(0);
}

void WebDevice::DoVibrate(const std::vector<int>& pattern) {
  std::string list = "[";
  for (int ms : pattern) list += (list.size() > 1 ? "," : "") + std::to_string(ms);
  js_device_vibrate((list + "]").c_str());
}

void WebDevice::DoKeepScreenOn() {
  js_device_keep_screen_on(1);
}
void WebDevice::DoRequestFullscreen() {
  js_device_fullscreen();
}
void WebDevice::DoCaptureBack() {
  js_device_capture_back(1);
}

}  // namespace cs
