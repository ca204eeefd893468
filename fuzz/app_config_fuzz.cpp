// App configurations from any text: each one either applies to a headless engine or raises
// ReadError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/app_config.h"
#include "app/registration.h"
#include "engine/engine.h"
#include "null_sink.h"
#include "platform/headless/headless_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  cs::Registry registry;
  cs::RegisterAppComponents(registry);
  cs::HeadlessBackend backend(CALLSTAGE_ASSET_DIR);
  cs::fuzz::NullSink sink;
  cs::Engine engine(registry, backend, sink);
  try {
    cs::ApplyAppConfig(cs::ParseAppConfig("fuzz.json", text), engine, backend.adSimulation());
  } catch (const cs::ReadError&) {
  }
  return 0;
}
