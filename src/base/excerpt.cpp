#include "base/excerpt.h"

#include <nlohmann/json.hpp>

namespace cs {

namespace {
// JSON with every non-ASCII character escaped, so an invisible one (a byte-order mark, a line
// separator) shows; bytes that are not UTF-8 show as U+FFFD.
std::string AsciiJson(std::string_view text) {
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::string QuoteExcerpt(std::string_view text) {
  constexpr std::size_t kLongest = 80;
  if (text.size() <= kLongest) return AsciiJson(text);
  // Back up over UTF-8 continuation bytes so the cut does not split a character.
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string quoted = AsciiJson(text.substr(0, cut));
  quoted.insert(quoted.size() - 1, "\\u2026");
  return quoted + " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace cs
