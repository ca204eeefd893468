// Headless storage: records and media in a folder, or only in memory.
//
// Implements: records (DIR/KEY.json, written to DIR/KEY.json.new, synced, and then renamed
// over the old file, the folder synced again, so a failed or interrupted write, even a power
// loss, leaves the previous record whole) and media (DIR/media/KEY, written the same way
// before the record that names them; files no record names any more are removed after the
// switch). The store removes only files it wrote itself (named media-<16 hex digits>), never
// through a link, and keeps media only in a media/ folder of its own: other files in DIR are
// left alone. A failed write removes what it half wrote, and says why it failed (no room, a
// read-only folder, something in the way). Only regular files are read, records at most
// kMaxRecordBytes. Pictures for links are made and
// read at once, by the rules of headless_media.h. Without a folder, records and media are kept in
// memory for the run only. Picked files are checked and stored by ImportPickedFile
// (headless_media.h). A full disk can be scripted (`full`); so can a stored video that cannot be
// played (nothing plays video here).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/storage_service.h"

namespace cs {

class HeadlessStorage : public StorageService {
 public:
  // The folder to keep data in (created when missing); empty: memory only.
  void SetDirectory(std::string directory) { directory_ = std::move(directory); }
  const std::string& directory() const { return directory_; }

  // Holds picked media until a record names it; returns its key (named after the content).
  std::string AddPicked(std::string bytes);
  // The bytes of media, picked or stored; nullptr when unknown.
  const std::string* Media(const std::string& key) const;

  // Scripted: every write is refused as if the storage were full.
  bool full = false;
  // Scripted: the stored video `key` failed while playing.
  void FailPlayback(const std::string& key) { ReportUnplayable(key); }

 protected:
  std::optional<std::string> DoRead(std::string_view key) override;
  bool DoHasMedia(std::string_view key) override;
  void DoWrite(std::string_view key, std::string_view record,
               const std::vector<std::string>& media) override;
  void DoShrinkPicture(std::string_view key, std::size_t maxBytes) override;
  std::string DoHoldPicture(std::string_view jpeg) override;

 private:
  bool WriteToDirectory(const std::string& key, std::string_view record,
                        const std::vector<std::string>& media, std::string& problem);
  bool WriteMedia(const std::vector<std::string>& media, std::string& problem);
  void DropUnnamedMedia();

  std::string directory_;
  std::map<std::string, std::string> records_;         // without a folder
  std::map<std::string, std::string> media_;           // picked, and kept without a folder
  mutable std::map<std::string, std::string> loaded_;  // read back from the folder
};

}  // namespace cs
