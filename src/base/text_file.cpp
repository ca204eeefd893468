#include "base/text_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace cs {

// C stdio rather than streams: the web module carries no stream or locale code for it.
std::string ReadTextFile(const std::string& path, std::string_view unreadable) {
  // A folder opens as a file on some systems and reads as nothing: ask first.
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    throw ReadError(path, "is a folder, not a file");
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) throw ReadError(path, std::string(unreadable));
  std::string content;
  char buffer[16384];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, got);
  if (std::ferror(file.get())) throw ReadError(path, std::string(unreadable));
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(kByteOrderMark)) content.erase(0, kByteOrderMark.size());
  return content;
}

}  // namespace cs
