/*
 * Looks settings up by name; the fallback is static because a reference to it is returned.
 */
#include "engine/settings.h"

namespace cs {

const std::string& Settings::Text(std::string_view name) const {
  static const std::string kEmpty;
  auto it = values_.find(name);
  return it == values_.end() ? kEmpty : it->second;
}

}  // namespace cs
