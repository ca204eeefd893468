// Objects by their path from the roots, for many lookups in a tree that no longer changes
// (a scene's references, resolved once it is built).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"

namespace cs {

class PathIndex {
 public:
  // Indexes `roots` and their descendants as they are now.
  explicit PathIndex(const std::vector<std::unique_ptr<GameObject>>& roots);

  // What FindAtPath(roots, path) finds: among objects of the same path, the first in scene
  // order. nullptr when there is none.
  GameObject* Find(std::string_view path) const;

 private:
  void Add(GameObject& object, std::string& path);

  std::unordered_map<std::string, GameObject*> objects_;
};

}  // namespace cs
