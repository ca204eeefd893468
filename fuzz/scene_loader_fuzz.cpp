// Scene files from any text: each one either builds or raises ReadError, and a scene that
// builds then runs a few frames with the app's components on a headless engine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/registration.h"
#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "null_sink.h"
#include "platform/headless/headless_backend.h"

namespace {

const cs::Registry& AppRegistry() {
  static const cs::Registry registry = [] {
    cs::Registry r;
    cs::RegisterAppComponents(r);
    return r;
  }();
  return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  cs::HeadlessBackend backend(CALLSTAGE_ASSET_DIR);
  cs::fuzz::NullSink sink;
  cs::Engine engine(AppRegistry(), backend, sink);
  try {
    static_cast<void>(cs::BuildScene(engine, "fuzz.json", text));
  } catch (const cs::ReadError&) {
    return 0;
  }
  engine.AddSceneText("fuzz", text);
  engine.LoadScene("fuzz");
  for (int frame = 0; frame < 4; ++frame) engine.Frame(0.5f);
  return 0;
}
