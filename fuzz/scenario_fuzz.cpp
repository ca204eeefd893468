// Scenario files from any text: each one either parses or raises ReadError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/sim/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    static_cast<void>(cs::ParseScenario(
        "fuzz.scenario", std::string_view(reinterpret_cast<const char*>(data), size)));
  } catch (const cs::ReadError&) {
  }
  return 0;
}
