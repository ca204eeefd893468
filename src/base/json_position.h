// Where a JSON parse error stands, for messages about hand-edited files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cs {

// "line L, column C" of the byte offset nlohmann::json reports for a parse error (1-based,
// pointing at the offending character).
std::string LineColumn(std::string_view text, std::size_t byte);

// What is wrong with a text that nlohmann::json refused to parse: "line L, column C: malformed
// JSON", or for a number too large for a double "malformed JSON: number overflow parsing "1e999""
// (the number quoted and cut as QuoteExcerpt does).
std::string JsonParseProblem(std::string_view text, const nlohmann::json::exception& error);

}  // namespace cs
