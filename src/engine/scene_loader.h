// Scene files: a JSON tree of objects with controls and components (docs/scene-format.md).
//
// Building validates everything before any hook runs: a bad file raises ReadError naming
// the file, the JSON location and what is wrong, and nothing of it is kept.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/read_error.h"
#include "engine/game_object.h"

namespace cs {

class Engine;

struct BuiltScene {
  std::vector<std::unique_ptr<GameObject>> roots;
};

// Builds a scene from a file's text; `file` names it in errors.
BuiltScene BuildScene(Engine& engine, std::string_view file, std::string_view text);
// Reads and builds DIR/NAME.json.
BuiltScene LoadSceneFile(Engine& engine, const std::string& directory, std::string_view name);

}  // namespace cs
