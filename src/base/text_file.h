// Reading a whole text file (scenes, configuration, scenarios).
#pragma once

#include <string>
#include <string_view>

#include "base/read_error.h"

namespace cs {

// The whole content of the file at `path`, without a leading UTF-8 byte-order mark. Raises
// ReadError "PATH: is a folder, not a file" for a folder, and "PATH: " + `unreadable` for a
// file that is missing or cannot be read. The web backend has its own (the files packed into
// its module: platform/web/web_text_file.cpp) in place of this file system one.
std::string ReadTextFile(const std::string& path, std::string_view unreadable);

}  // namespace cs
