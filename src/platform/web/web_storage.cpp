#include "platform/web/web_storage.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage_texts.h"
#include "platform/web/page_calls.h"

namespace cs {

std::optional<std::string> WebStorage::DoRead(std::string_view key) {
  char* text = js_storage_read(std::string(key).c_str());
  if (text == nullptr) return std::nullopt;
  std::string record(text);
  std::free(text);
  return record;
}

bool WebStorage::DoHasMedia(std::string_view key) {
  return js_storage_has_media(std::string(key).c_str()) != 0;
}

void WebStorage::DoWrite(std::string_view key, std::string_view record,
                         const std::vector<std::string>& media) {
  js_storage_write(std::string(key).c_str(), std::string(record).c_str(),
                   nlohmann::json(media).dump().c_str());
}

void WebStorage::ReportFailure(const std::string& key, const std::string& problem,
                               const std::string& detail) {
  if (problem == "full") {
    Refuse(key, storage_texts::kFull);
  } else if (problem == "missing") {
    Refuse(key, storage_texts::MediaGone(detail));
  } else {
    Refuse(key, storage_texts::Refused(detail));
  }
}

}  // namespace cs
