#include "engine/text_file.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace cs {

std::string ReadTextFile(const std::string& path, std::string_view unreadable) {
  // A folder opens as a stream on some systems and reads as nothing: ask first.
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    throw FileError(path + ": is a folder, not a file");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) throw FileError(path + ": " + std::string(unreadable));
  std::string content = std::move(text).str();
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(kByteOrderMark)) content.erase(0, kByteOrderMark.size());
  return content;
}

}  // namespace cs
