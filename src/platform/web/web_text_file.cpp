// The web module has no file system: a text file is one of the files packed into it.
#include "base/text_file.h"

#include <algorithm>

#include "platform/web/packed_files.h"

namespace cs {

std::string ReadTextFile(const std::string& path, std::string_view unreadable) {
  const auto files = PackedFiles();
  const auto file =
      std::find_if(files.begin(), files.end(), [&](const PackedFile& f) { return f.path == path; });
  if (file != files.end()) return std::string(file->content);
  const std::string folder = path.ends_with('/') ? path : path + "/";
  if (std::any_of(files.begin(), files.end(),
                  [&](const PackedFile& f) { return f.path.starts_with(folder); })) {
    throw ReadError(path, "is a folder, not a file");
  }
  throw ReadError(path, std::string(unreadable));
}

}  // namespace cs
