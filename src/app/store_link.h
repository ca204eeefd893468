// The store page link: the one address the app shares and opens.
#pragma once

#include <string_view>

namespace cs {

// True for an absolute http:// or https:// URL with a host, written in printable ASCII with
// no whitespace, quotes or angle brackets (other bytes percent-encoded as %XX). Anything else
// (control characters, NUL, Unicode line separators) would reach the share sheet or the
// browser as something other than a plain link.
bool IsStoreLink(std::string_view link);

}  // namespace cs
