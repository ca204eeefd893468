// The web app: the app's components on the web backend, one engine frame per animation frame.
//
// The scenes and the configuration are packed into the module (/scenes, /config/app.json).
// Frame time comes from the animation frames' timestamps, clamped to at most 0.1 s: a tab
// that was hidden resumes where it paused instead of jumping the clock (and the call
// timer) by the whole time it was away.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "app/app_config.h"
#include "app/registration.h"
#include "engine/engine.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_trace_sink.h"

namespace {

constexpr double kMaxFrameSeconds = 0.1;
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr const char* kFirstScene = "menu";

struct App {
  cs::Registry registry;
  cs::WebBackend backend;
  cs::WebTraceSink sink;
  std::unique_ptr<cs::Engine> engine;
  double lastTimestamp = -1;
};

App* app = nullptr;

EM_JS(void, js_fatal, (const char* message), { CallStageWeb.fatal(UTF8ToString(message)); });
EM_JS(void, js_frame_done, (double milliseconds), { CallStageWeb.frameDone(milliseconds); });

EM_BOOL Tick(double timestamp, void*) {
  const double seconds =
      app->lastTimestamp < 0
          ? kFirstFrameSeconds
          : std::clamp((timestamp - app->lastTimestamp) / 1000.0, 0.0, kMaxFrameSeconds);
  app->lastTimestamp = timestamp;
  const double begin = emscripten_get_now();
  app->engine->Frame(static_cast<float>(seconds));
  js_frame_done(emscripten_get_now() - begin);
  return EM_TRUE;
}

}  // namespace

// Called by the page (web/platform.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void cs_web_press(int element) {
  if (app != nullptr) app->backend.webScreen().Press(element);
}

EMSCRIPTEN_KEEPALIVE void cs_web_camera(int texture, int width, int height, int live) {
  if (app != nullptr) app->backend.webCamera().Report(texture, width, height, live != 0);
}

// The user closed the full-screen test ad; watched the rewarded test video to its end.
EMSCRIPTEN_KEEPALIVE void cs_web_ad_close() {
  if (app != nullptr) app->backend.adPresenter().Close();
}
EMSCRIPTEN_KEEPALIVE void cs_web_ad_watched() {
  if (app != nullptr) app->backend.adPresenter().RewardedVideoWatched();
}

// A line of the page's own (a camera that cannot start, a sound that cannot load).
EMSCRIPTEN_KEEPALIVE void cs_web_warn(const char* line) {
  if (app != nullptr) app->engine->LogWarning(line);
}

}  // extern "C"

int main() {
  app = new App();
  cs::RegisterAppComponents(app->registry);
  app->engine = std::make_unique<cs::Engine>(app->registry, app->backend, app->sink);
  app->engine->SetSceneDirectory("/scenes");
  try {
    cs::ApplyAppConfig(cs::LoadAppConfig("/config/app.json"), *app->engine,
                       app->backend.adSimulation());
  } catch (const cs::ConfigError& error) {
    js_fatal(error.what());
    return 1;
  }
  app->engine->LoadScene(kFirstScene);
  emscripten_request_animation_frame_loop(Tick, nullptr);
  return 0;
}
