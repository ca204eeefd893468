#include "base/json_position.h"

#include "base/excerpt.h"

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

std::string JsonParseProblem(std::string_view text, const nlohmann::json::exception& error) {
  // The library numbers its parse errors 101 to 199.
  if (error.id / 100 == 1) {
    return LineColumn(text, static_cast<const nlohmann::json::parse_error&>(error).byte) +
           ": malformed JSON";
  }
  // The library's own words without its "[json.exception.KIND.ID] " prefix; the text they
  // quote ('...', as long as the file's number) as an excerpt.
  std::string_view what = error.what();
  if (const auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  const auto open = what.find('\''), close = what.rfind('\'');
  if (open == std::string_view::npos || close <= open)
    return "malformed JSON: " + std::string(what);
  return "malformed JSON: " + std::string(what.substr(0, open)) +
         QuoteExcerpt(what.substr(open + 1, close - open - 1)) +
         std::string(what.substr(close + 1));
}

}  // namespace cs
