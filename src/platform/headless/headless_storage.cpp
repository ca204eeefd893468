/*
 * Keeps records and the media they name, in maps when no folder is set and otherwise in files.
 * Media() is the shared lookup: it tries picked bytes, then bytes already loaded, then the media
 * folder, and the presence check, the shrinking and the writing go through it. A write to the
 * folder runs in a fixed order: media, new record, new manifest, the two renames, then the sweep
 * of unnamed media. Another order could leave a record naming media that is not on disk.
 */
#include "platform/headless/headless_storage.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

#include "base/excerpt.h"
#include "platform/headless/headless_media.h"
#include "platform/headless/store_files.h"
#include "platform/media_limits.h"
#include "platform/storage_texts.h"

namespace cs {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMediaPrefix = "media-";
constexpr std::size_t kContentKeyDigits = 16;

// Keys become file names, so this also keeps them inside the folder: "../a" fails at its first
// dot, and an empty key fails too.
bool IsName(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Whether `name` is one the store gives its own media files: a content key, or one being
// written ("media-0123456789abcdef" or "media-0123456789abcdef.new").
bool IsOwnMediaFile(std::string_view name) {
  // With ".new" cut off, 26 characters become 22, the prefix's 6 plus 16 digits; the size test
  // keeps the subtraction from wrapping on short names.
  if (name.size() > 4 && name.substr(name.size() - 4) == ".new") name.remove_suffix(4);
  if (name.size() != std::string_view(kMediaPrefix).size() + kContentKeyDigits ||
      name.substr(0, 6) != kMediaPrefix) {
    return false;
  }
  for (char c : name.substr(6)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// FNV-1a, 64 bits: names media after its content, so the same file is kept once.
std::string ContentKey(const std::string& bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  // Unsigned, so a byte such as 0xFF is mixed in as 255 and not sign-extended to 64 bits.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static const char* digits = "0123456789abcdef";
  std::string key = kMediaPrefix;
  // The highest four bits come first and leading zeros are kept, so a hash of 0x2a gives
  // "media-000000000000002a" and every key has the length IsOwnMediaFile expects.
  for (int shift = 60; shift >= 0; shift -= 4) key += digits[(hash >> shift) & 0xF];
  return key;
}

// Whether `path` is a folder itself, not a link to one elsewhere.
bool IsOwnFolder(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

}  // namespace

std::string HeadlessStorage::AddPicked(std::string bytes) {
  std::string key = ContentKey(bytes);
  media_[key] = std::move(bytes);
  return key;
}

// The pointer leads into a map entry, which stays put as others are added; one from loaded_ dies
// when DropUnnamedMedia erases it. A failed read is not remembered, so the next call tries the
// file again.
const std::string* HeadlessStorage::Media(const std::string& key) const {
  if (auto it = media_.find(key); it != media_.end()) return &it->second;
  if (directory_.empty() || !IsName(key)) return nullptr;
  if (auto it = loaded_.find(key); it != loaded_.end()) return &it->second;
  FileContent file = ReadRegularFile(fs::path(directory_) / "media" / key, media::kMaxVideoBytes);
  if (file.fault != FileContent::Fault::None) return nullptr;
  return &(loaded_[key] = std::move(file.bytes));
}

std::optional<std::string> HeadlessStorage::DoRead(std::string_view key) {
  if (!IsName(key)) {
    trace().Error("storage: " + QuoteExcerpt(key) + " is not a record name");
    return std::nullopt;
  }
  if (directory_.empty()) {
    auto it = records_.find(std::string(key));
    if (it == records_.end()) return std::nullopt;
    return it->second;
  }
  const fs::path path = fs::path(directory_) / (std::string(key) + ".json");
  FileContent file = ReadRegularFile(path, kMaxRecordBytes);
  switch (file.fault) {
    case FileContent::Fault::None:
      return std::move(file.bytes);
    case FileContent::Fault::Missing:
      return std::nullopt;
    default:
      trace().Error("storage: the record " + QuoteExcerpt(path.string()) + " cannot be read (" +
                    file.reason + ")");
      return std::nullopt;
  }
}

bool HeadlessStorage::DoHasMedia(std::string_view key) {
  return Media(std::string(key)) != nullptr;
}

void HeadlessStorage::DoShrinkPicture(std::string_view keyView, std::size_t maxBytes) {
  const std::string key(keyView);
  const std::string* bytes = Media(key);
  // A request for 10000 bytes is cut to 4096, one for 2000 stays 2000. Unknown media is reported
  // as an empty string, so the request is still answered.
  ReportShrunk(key, bytes ? LinkPicture(*bytes, std::min(maxBytes, media::kMaxLinkPictureBytes))
                          : std::string());
}

std::string HeadlessStorage::DoHoldPicture(std::string_view jpeg) {
  return ImportPickedFile("link picture", std::string(jpeg), FilePicker::Accept::Image, *this)
      .media;
}

void HeadlessStorage::DoWrite(std::string_view keyView, std::string_view record,
                              const std::vector<std::string>& media) {
  const std::string key(keyView);
  if (!IsName(key)) {
    trace().Error("storage: " + QuoteExcerpt(key) + " is not a record name");
    return;
  }
  // Every name is checked before anything is written, so a refusal here leaves the old record as
  // it was. WriteMedia relies on this when it dereferences Media(name) untested.
  for (const std::string& name : media) {
    if (Media(name) == nullptr) {
      Refuse(key, storage_texts::MediaGone(name));
      return;
    }
  }
  if (full) {
    Refuse(key, storage_texts::kFull);
    return;
  }
  if (directory_.empty()) {
    records_[key] = std::string(record);
    return;
  }
  std::string problem;
  if (!WriteToDirectory(key, record, media, problem)) Refuse(key, problem);
}

bool HeadlessStorage::WriteMedia(const std::vector<std::string>& media, std::string& problem) {
  const fs::path folder = fs::path(directory_) / "media";
  std::error_code error;
  // symlink_status does not follow links, so a link named "media", even a dangling one, counts as
  // existing and is then turned down by IsOwnFolder.
  if (!fs::exists(fs::symlink_status(folder, error))) fs::create_directory(folder, error);
  if (error || !IsOwnFolder(folder)) {
    problem = storage_texts::InTheWay(QuotedPath(folder));
    return false;
  }
  for (const std::string& name : media) {
    const fs::path file = folder / name;
    if (fs::exists(fs::symlink_status(file, error))) continue;
    const fs::path partial = folder / (name + ".new");
    if (int failure = WriteSyncedFile(partial, *Media(name))) {
      problem = WriteProblem(failure, partial);
      return false;
    }
    if (int failure = RenameSynced(partial, file)) {
      // WriteSyncedFile removes its own partial file when it fails; RenameSynced does not, so that
      // is done here.
      fs::remove(partial, error);
      problem = WriteProblem(failure, file);
      return false;
    }
  }
  return true;
}

bool HeadlessStorage::WriteToDirectory(const std::string& key, std::string_view record,
                                       const std::vector<std::string>& media,
                                       std::string& problem) {
  const fs::path dir(directory_);
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) {
    problem = WriteProblem(error.value(), dir / key);
    return false;
  }
  if (!media.empty() && !WriteMedia(media, problem)) return false;
  // One name per line. Without media an empty manifest is still written, so that the record gives
  // up its claim on media it named before.
  std::string manifest;
  for (const std::string& name : media) manifest += name + "\n";
  const fs::path record_new = dir / (key + ".json.new");
  const fs::path manifest_new = dir / (key + ".media.new");
  if (int failure = WriteSyncedFile(record_new, record)) {
    problem = WriteProblem(failure, record_new);
    return false;
  }
  if (int failure = WriteSyncedFile(manifest_new, manifest)) {
    fs::remove(record_new, error);
    problem = WriteProblem(failure, manifest_new);
    return false;
  }
  // The switch: from here on the new record is the one read.
  if (int failure = RenameSynced(record_new, dir / (key + ".json"))) {
    fs::remove(record_new, error);
    fs::remove(manifest_new, error);
    problem = WriteProblem(failure, dir / (key + ".json"));
    return false;
  }
  // A manifest left behind only keeps media longer; the record is already whole.
  RenameSynced(manifest_new, dir / (key + ".media"));
  DropUnnamedMedia();
  return true;
}

void HeadlessStorage::DropUnnamedMedia() {
  const fs::path dir(directory_);
  const fs::path folder = dir / "media";
  if (!IsOwnFolder(folder)) return;
  std::set<std::string> named;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    // "KEY.media.new" has the extension ".new", so a manifest not yet switched in does not count.
    if (entry.path().extension() != ".media") continue;
    FileContent manifest = ReadRegularFile(entry.path(), kMaxRecordBytes);
    std::istringstream lines(manifest.bytes);
    for (std::string line; std::getline(lines, line);) named.insert(line);
  }
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // Partial files left by an interrupted write are swept too, since the manifests written here
    // hold no ".new" names. is_regular_file follows links, hence the separate link test.
    if (!IsOwnMediaFile(name) || named.count(name) || !entry.is_regular_file(error) ||
        entry.is_symlink(error)) {
      continue;
    }
    fs::remove(entry.path(), error);
    // Otherwise Media() would go on answering for a file that is gone.
    loaded_.erase(name);
  }
}

}  // namespace cs
