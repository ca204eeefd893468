// The web app: the app's components on the web backend, whose engine the page's frame loop
// runs (web/frames.js). The scenes and the configuration are packed into the module (/scenes,
// /config/app.json: platform/web/packed_files.h).
#include "app/app_config.h"
#include "app/registration.h"
#include "call/open_scenes.h"
#include "engine/engine.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_trace_sink.h"

namespace {

constexpr const char* kFirstScene = "menu";

// Lives as long as the page: the frame loop keeps running after main returns.
struct App {
  cs::Registry registry;
  cs::WebBackend backend;
  cs::WebTraceSink sink;
  cs::Engine engine{registry, backend, sink};
};

}  // namespace

int main() {
  App* app = new App();
  cs::RegisterAppComponents(app->registry);
  app->backend.webPermission().ForCamera(std::string(cs::kCameraPermission));
  app->engine.SetSceneDirectory("/scenes");
  try {
    cs::ApplyAppConfig(cs::LoadAppConfig("/config/app.json"), app->engine,
                       app->backend.adSimulation());
  } catch (const cs::ReadError& error) {
    cs::WebBackend::ShowFatal(error.what());
    return 1;
  }
  app->engine.LoadScene(kFirstScene);
  app->backend.Run(app->engine);
  return 0;
}
