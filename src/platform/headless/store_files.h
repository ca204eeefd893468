// The file operations of the headless store: reads that take only regular files and never
// more than a limit, writes that reach the disk before they count, and what the user is told
// when one fails.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cs {

// A file's content, or why it was not read.
struct FileContent {
  enum class Fault { None, Missing, NotAFile, TooLarge, Unreadable };
  Fault fault = Fault::None;
  std::string bytes;   // Fault::None: the whole file
  std::string reason;  // otherwise: what is wrong, for a message ("it is a folder")
};

// Reads the regular file at `path` if it holds at most `limit` bytes. A folder, a device or a
// FIFO is refused without waiting on it; a larger file is refused after reading at most
// `limit` + 1 bytes, whatever size it claims.
FileContent ReadRegularFile(const std::filesystem::path& path, std::size_t limit);

// Writes `bytes` to `path` (created or emptied) and syncs it; the errno of the failure, 0 on
// success. A file that could not be written whole is removed.
int WriteSyncedFile(const std::filesystem::path& path, std::string_view bytes);
// Renames `from` over `to` and syncs their folder, so the switch survives a power loss; the
// errno of the failure, 0 on success.
int RenameSynced(const std::filesystem::path& from, const std::filesystem::path& to);

// `path` as a JSON string in ASCII, whole: for messages that name a file.
std::string QuotedPath(const std::filesystem::path& path);

// What the user is told when writing `path` failed with `error` (an errno): the disk is full,
// the folder cannot be written, something not the store's own stands in the way, or the
// system's own words.
std::string WriteProblem(int error, const std::filesystem::path& path);

}  // namespace cs
