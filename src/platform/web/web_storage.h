// Web storage: records and picked media in IndexedDB.
//
// Implements: records and media in IndexedDB (web/storage.js). The page reads every record
// and media blob before the app starts, so a read answers at once; a write puts the record and
// the media it names in one IndexedDB transaction, which either commits whole or leaves the
// previous record as it was, and a refusal (a full quota) comes back as `failed`. Picked files
// are checked and downscaled by the page (createImageBitmap, a canvas, a <video> probe)
// before they reach the engine; so are pictures made small for links (a canvas's JPEG, in the
// background) and pictures from links, held as picked media.
// Lacks: nothing of the interface; a browser without a feature says so once in the log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage_service.h"
#include "platform/web/page_hooks.h"

namespace cs {

// Whether media is kept and a write are the page calls' hooks (page_calls.js).
class WebStorage : public PageHooks<StorageService> {
 public:
  // The page reports a write it could not complete: `problem` is "full" (no room left),
  // "missing" (`detail` names a picked file it no longer holds) or "refused" (`detail` is the
  // browser's reason).
  void ReportFailure(const std::string& key, const std::string& problem, const std::string& detail);
  // The page answers ShrinkPicture: the JPEG as base64url, empty when it could not be made.
  void PictureShrunk(const std::string& key, const std::string& jpeg);
  // The page reports a stored video the browser could not play.
  void VideoUnplayable(const std::string& key) { ReportUnplayable(key); }

 protected:
  std::optional<std::string> DoRead(std::string_view key) override;
  void DoShrinkPicture(std::string_view key, std::size_t maxBytes) override;
  std::string DoHoldPicture(std::string_view jpeg) override;
};

}  // namespace cs
