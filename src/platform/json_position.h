// Where a JSON parse error stands, for messages about hand-edited files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cs {

// "line L, column C" of the byte offset nlohmann::json reports for a parse error (1-based,
// pointing at the offending character).
std::string LineColumn(std::string_view text, std::size_t byte);

}  // namespace cs
