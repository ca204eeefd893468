// Base64 with the URL- and file-safe alphabet (RFC 4648, section 5: `-` and `_` in place of
// `+` and `/`), without padding: bytes as text that a link's address carries as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cs {

std::string EncodeBase64Url(std::string_view bytes);
// The bytes `text` encodes; nothing when it holds a character outside the alphabet, padding,
// or a length no encoding has (one character past a whole group), or leaves bits set that no
// byte holds (so every byte string has exactly one encoding).
std::optional<std::string> DecodeBase64Url(std::string_view text);

}  // namespace cs
