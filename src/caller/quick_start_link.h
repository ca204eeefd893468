// The link that starts a call from a bookmark, a home-screen shortcut or another app: the part
// of the app's address after `#`,
//
//     call?caller=ID&in=SECONDS
//
// where `caller` is a caller's id (as the stored list gives it: `c` and a number) and `in` the
// whole seconds, 0 to kMaxSeconds, before it rings. Both may be left out: the caller used last,
// ringing at once (`call`, `call?in=10`). A link is outside input: it is read by these rules
// alone, a part it does not know or gives twice refuses it, and the reason never repeats the
// link's own text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cs {

struct QuickStartLink {
  static constexpr std::size_t kMaxLength = 200;  // bytes
  static constexpr int kMaxSeconds = 3600;

  std::string caller;  // empty: the caller used last
  int seconds = 0;
  friend bool operator==(const QuickStartLink&, const QuickStartLink&) = default;
};

// The call `link` asks for; nothing when it asks for none or is malformed, and why (for the
// user) in `problem`.
std::optional<QuickStartLink> ParseQuickStartLink(std::string_view link, std::string& problem);

}  // namespace cs
