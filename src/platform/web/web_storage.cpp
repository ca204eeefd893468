/*
 * Carries records and pictures between the engine and the page; pictures cross as base64url, since
 * a JPEG may hold zero bytes that would end a C string early. A shrink is answered later through
 * PictureShrunk, while a hold returns its text at once.
 */
#include "platform/web/web_storage.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/base64url.h"
#include "platform/media_limits.h"
#include "platform/storage_texts.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_values.h"

namespace cs {

std::optional<std::string> WebStorage::DoRead(std::string_view key) {
  char* text = js_storage_read(std::string(key).c_str());
  // Null means there is no record, which stays distinct from a record that is an empty string.
  if (text == nullptr) return std::nullopt;
  std::string record(text);
  std::free(text);
  return record;
}

void WebStorage::DoShrinkPicture(std::string_view key, std::size_t maxBytes) {
  // The caller's maxBytes can tighten the link picture limit but not raise it.
  js_storage_shrink_picture(std::string(key).c_str(), media::kMaxLinkPictureSide,
                            static_cast<int>(std::min(maxBytes, media::kMaxLinkPictureBytes)));
}

// Text that does not decode is reported as an empty picture, just as when the page could not make
// one.
void WebStorage::PictureShrunk(const std::string& key, const std::string& jpeg) {
  ReportShrunk(key, DecodeBase64Url(jpeg).value_or(std::string()));
}

std::string WebStorage::DoHoldPicture(std::string_view jpeg) {
  return TakePageText(js_storage_hold_picture(EncodeBase64Url(jpeg).c_str()));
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
