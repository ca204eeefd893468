// The files packed into the web module at build time (scripts/pack_text_files.py): the
// scenes and the app configuration, each under the path the app reads it by.
#pragma once

#include <span>
#include <string_view>

namespace cs {

struct PackedFile {
  std::string_view path;     // "/scenes/menu.json"
  std::string_view content;  // the file's JSON, minified
};

std::span<const PackedFile> PackedFiles();

}  // namespace cs
