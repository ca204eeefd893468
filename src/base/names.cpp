/*
 * Tests each byte against fixed ASCII ranges, so the result does not depend on the locale.
 */
#include "base/names.h"

#include <algorithm>

namespace cs {

bool IsPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

}  // namespace cs
