#include "engine/path_index.h"

namespace cs {

PathIndex::PathIndex(const std::vector<std::unique_ptr<GameObject>>& roots) {
  std::string path;
  for (const auto& root : roots) Add(*root, path);
}

// Visits the tree in scene order, parents before children, so the first object of a path is
// the one kept.
void PathIndex::Add(GameObject& object, std::string& path) {
  const std::size_t parentLength = path.size();
  if (parentLength > 0) path += '/';
  path += object.name();
  objects_.try_emplace(path, &object);
  for (const auto& child : object.children()) Add(*child, path);
  path.resize(parentLength);
}

GameObject* PathIndex::Find(std::string_view path) const {
  const auto found = objects_.find(std::string(path));
  return found == objects_.end() ? nullptr : found->second;
}

}  // namespace cs
