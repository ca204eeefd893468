// Offending text quoted in an error message.
#pragma once

#include <string>
#include <string_view>

namespace cs {

// `text` as a JSON string in ASCII, so control characters, escape sequences, NULs and invisible
// characters show as escapes instead of acting on the terminal, cutting the line or hiding.
// A text longer than 80 bytes is cut (at a character boundary) and followed by its length:
// "abc\u2026" (10485760 bytes).
std::string QuoteExcerpt(std::string_view text);

}  // namespace cs
