// Shared callers' links from any text: each one is either refused with a reason or read, and a
// caller read makes a link that reads back as the same caller.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "caller/caller_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view link(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const std::optional<cs::SharedCaller> shared = cs::ParseCallerLink(link, problem);
  if (!shared) {
    if (problem.empty()) __builtin_trap();
    return 0;
  }
  // Written again, the card may be longer than the link it came in (defaults spelt out).
  const std::string again = cs::CallerLink(*shared);
  if (again.empty()) return 0;
  const std::optional<cs::SharedCaller> reread = cs::ParseCallerLink(again, problem);
  if (!reread || reread->picture != shared->picture ||
      reread->profile.name != shared->profile.name ||
      reread->profile.talk != shared->profile.talk ||
      reread->profile.call != shared->profile.call) {
    __builtin_trap();
  }
  return 0;
}
