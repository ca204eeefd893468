#include "platform/web/web_storage.h"

#include <cstdlib>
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
