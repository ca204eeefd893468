/*
 * Checks a link's length and leading word, then cuts the rest at each `&` and gives the parts to
 * ReadPart, which fills the result or returns a reason. The first fault ends the reading and the
 * half-filled result is discarded. Two flags shared by all parts catch a key given twice.
 */
#include "caller/quick_start_link.h"

#include <algorithm>
#include <charconv>

namespace cs {

namespace {

constexpr std::string_view kRefused = "This link cannot start a call: ";

bool AllDigits(std::string_view text) {
  // `all_of` is true for an empty text, so emptiness is refused separately.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The problem of one `key=value` part, read into `link`; nothing when it is taken.
std::optional<std::string> ReadPart(std::string_view part, QuickStartLink& link, bool& hasCaller,
                                    bool& hasIn) {
  // Without `=`, `equals` is npos and the whole part becomes the key, with an empty value.
  const auto equals = part.find('=');
  const std::string_view key = part.substr(0, equals);
  const std::string_view value =
      equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
  if (key == "caller") {
    if (hasCaller) return "it names the caller twice.";
    hasCaller = true;
    // `c` and one to six digits: "c1" and "c999999" pass, "c" and "c1234567" do not.
    if (value.size() < 2 || value.size() > 7 || value[0] != 'c' || !AllDigits(value.substr(1))) {
      return "the caller must be a caller's id, like c1.";
    }
    link.caller = std::string(value);
    return std::nullopt;
  }
  if (key == "in") {
    if (hasIn) return "it gives the time twice.";
    hasIn = true;
    // Stays -1 when the value is not read, so the range test below refuses it too. At most four
    // digits are read, which cannot overflow: "3601" is read and refused, "0005" gives 5.
    int seconds = -1;
    if (AllDigits(value) && value.size() <= 4) {
      std::from_chars(value.data(), value.data() + value.size(), seconds);
    }
    if (seconds < 0 || seconds > QuickStartLink::kMaxSeconds) {
      return "the time must be whole seconds from 0 to 3600.";
    }
    link.seconds = seconds;
    return std::nullopt;
  }
  return "it has a part other than the caller and the time.";
}

}  // namespace

std::optional<QuickStartLink> ParseQuickStartLink(std::string_view link, std::string& problem) {
  if (link.size() > QuickStartLink::kMaxLength) {
    problem = std::string(kRefused) + "it is too long.";
    return std::nullopt;
  }
  constexpr std::string_view kCall = "call";
  if (!link.starts_with(kCall) || (link.size() > kCall.size() && link[kCall.size()] != '?')) {
    problem = "This link is not one CallStage knows: nothing was started.";
    return std::nullopt;
  }
  QuickStartLink read;
  bool hasCaller = false, hasIn = false;
  // For a bare "call" the start is held at 4, the end; 5 would make `substr` throw.
  std::string_view rest = link.substr(std::min(link.size(), kCall.size() + 1));
  // Every part between `?`, the `&`s and the end, an empty one too ("call?in=5&").
  for (bool more = !rest.empty(); more;) {
    // "call?in=5&" gives "in=5", then an empty part, which ReadPart refuses.
    const auto amp = rest.find('&');
    if (auto why = ReadPart(rest.substr(0, amp), read, hasCaller, hasIn)) {
      problem = std::string(kRefused) + *why;
      return std::nullopt;
    }
    more = amp != std::string_view::npos;
    if (more) rest.remove_prefix(amp + 1);
  }
  return read;
}

}  // namespace cs
