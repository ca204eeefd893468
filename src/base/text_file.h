// Reading a whole text file (scenes, configuration, scenarios).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace cs {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole content of the file at `path`, without a leading UTF-8 byte-order mark. Raises
// FileError "PATH: is a folder, not a file" for a folder, and "PATH: " + `unreadable` for a
// file that is missing or cannot be read. The web backend has its own (the files packed into
// its module: platform/web/web_text_file.cpp) in place of this file system one.
std::string ReadTextFile(const std::string& path, std::string_view unreadable);

}  // namespace cs
