#include "engine/json_position.h"

#include <nlohmann/json.hpp>

namespace cs {

std::string LineColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonParseProblem(std::string_view text, const std::exception& error) {
  if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
    return LineColumn(text, parse->byte) + ": malformed JSON";
  }
  // The library's own words without its "[json.exception.KIND.ID] " prefix.
  const std::string_view what = error.what();
  const auto end = what.find("] ");
  return "malformed JSON: " +
         std::string(end == std::string_view::npos ? what : what.substr(end + 2));
}

}  // namespace cs
