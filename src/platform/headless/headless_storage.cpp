#include "platform/headless/headless_storage.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/storage_texts.h"

namespace cs {

namespace fs = std::filesystem;

namespace {

bool IsName(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
}

// FNV-1a, 64 bits: names media after its content, so the same file is kept once.
std::string ContentKey(const std::string& bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static const char* digits = "0123456789abcdef";
  std::string key = "media-";
  for (int shift = 60; shift >= 0; shift -= 4) key += digits[(hash >> shift) & 0xF];
  return key;
}

}  // namespace

std::string HeadlessStorage::AddPicked(std::string bytes) {
  std::string key = ContentKey(bytes);
  media_[key] = std::move(bytes);
  return key;
}

const std::string* HeadlessStorage::Media(const std::string& key) const {
  if (auto it = media_.find(key); it != media_.end()) return &it->second;
  if (directory_.empty() || !IsName(key)) return nullptr;
  if (auto it = loaded_.find(key); it != loaded_.end()) return &it->second;
  auto bytes = ReadFile(fs::path(directory_) / "media" / key);
  if (!bytes) return nullptr;
  return &(loaded_[key] = std::move(*bytes));
}

std::optional<std::string> HeadlessStorage::DoRead(std::string_view key) {
  if (!IsName(key)) {
    trace().Error("storage: '" + std::string(key) + "' is not a record name");
    return std::nullopt;
  }
  if (directory_.empty()) {
    auto it = records_.find(std::string(key));
    if (it == records_.end()) return std::nullopt;
    return it->second;
  }
  return ReadFile(fs::path(directory_) / (std::string(key) + ".json"));
}

void HeadlessStorage::DoWrite(std::string_view keyView, std::string_view record,
                              const std::vector<std::string>& media) {
  const std::string key(keyView);
  if (!IsName(key)) {
    trace().Error("storage: '" + key + "' is not a record name");
    return;
  }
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

bool HeadlessStorage::WriteToDirectory(const std::string& key, std::string_view record,
                                       const std::vector<std::string>& media,
                                       std::string& problem) {
  const fs::path dir(directory_);
  std::error_code error;
  fs::create_directories(dir / "media", error);
  if (error) {
    problem = "The caller cannot be saved here (" + error.message() + ").";
    return false;
  }
  std::string manifest;
  for (const std::string& name : media) {
    manifest += name + "\n";
    const fs::path file = dir / "media" / name;
    if (fs::exists(file)) continue;
    if (!WriteFile(dir / "media" / (name + ".new"), *Media(name))) {
      problem = storage_texts::kFull;
      return false;
    }
    fs::rename(dir / "media" / (name + ".new"), file, error);
    if (error) {
      problem = storage_texts::kFull;
      return false;
    }
  }
  const fs::path target = dir / (key + ".json");
  if (!WriteFile(dir / (key + ".json.new"), record) ||
      !WriteFile(dir / (key + ".media.new"), manifest)) {
    problem = storage_texts::kFull;
    return false;
  }
  // The switch: from here on the new record is the one read.
  fs::rename(dir / (key + ".json.new"), target, error);
  if (error) {
    problem = "The caller cannot be saved here (" + error.message() + ").";
    return false;
  }
  fs::rename(dir / (key + ".media.new"), dir / (key + ".media"), error);
  DropUnnamedMedia();
  return true;
}

void HeadlessStorage::DropUnnamedMedia() {
  const fs::path dir(directory_);
  std::set<std::string> named;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.path().extension() != ".media") continue;
    std::istringstream lines(ReadFile(entry.path()).value_or(""));
    for (std::string line; std::getline(lines, line);) named.insert(line);
  }
  for (const auto& entry : fs::directory_iterator(dir / "media", error)) {
    const std::string name = entry.path().filename().string();
    if (!named.count(name)) fs::remove(entry.path(), error);
  }
}

}  // namespace cs
