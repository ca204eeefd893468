#include "app/store_link.h"

#include <cctype>

namespace cs {

namespace {

bool IsHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Printable ASCII that may stand in a URL as it is; '%' starts an escape.
bool IsLinkCharacter(char c) {
  constexpr std::string_view kRefused = "\"'<>\\^`{|}";
  return c > ' ' && c < 0x7F && kRefused.find(c) == std::string_view::npos;
}

}  // namespace

bool IsStoreLink(std::string_view link) {
  std::string_view rest;
  for (std::string_view scheme : {"https://", "http://"}) {
    if (link.starts_with(scheme)) rest = link.substr(scheme.size());
  }
  for (std::size_t i = 0; i < link.size(); ++i) {
    if (!IsLinkCharacter(link[i])) return false;
    if (link[i] == '%' &&
        !(i + 2 < link.size() && IsHexDigit(link[i + 1]) && IsHexDigit(link[i + 2]))) {
      return false;
    }
  }
  // The host: the authority up to the path, query or fragment, without user and port.
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  if (!host.starts_with('[')) host = host.substr(0, host.find(':'));
  return !host.empty();
}

}  // namespace cs
