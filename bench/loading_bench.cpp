// Scene loading and event subscription on the headless backend, at sizes far beyond the app's.
//
// BM_SceneLoad: a scene of N sibling objects, each with a component and its field, read,
// validated and loaded (one frame): linear in N; the budget table compares the cost per object
// at 100,000 with that at 10,000, beyond the fixed cost of BM_SceneLoad/0.
// BM_BoundButtons: a scene of N sibling buttons, each bound by path to the next one (its binding
// and a component's reference), read and validated: linear in N.
// BM_Subscribe: N owners subscribing to one event, then freed, scene after scene (the cost per
// subscriber, beyond that of BM_Subscribe/0, about the same at 1,000 as at 100). BM_AdManagers: a
// scene of N ad managers from load through the ad SDK's start-up (3 simulated seconds); every
// manager handles every manager's load events, so it grows as N squared, not faster.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/registration.h"
#include "base/event.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "platform/headless/headless_backend.h"

namespace cs {
namespace {

class NullSink : public TraceSink {
 public:
  void Write(const TraceEntry&) override {}
};

// A component with one field and no hooks: what loading a scene costs per component.
class Tagged : public Component {
 public:
  static void Register(TypeBuilder<Tagged>& type) { type.Field("tag", &Tagged::tag); }
  std::string tag;
};

struct App {
  App() : backend(CALLSTAGE_ASSET_DIR) {
    RegisterAppComponents(registry);
    registry.Add<Tagged>("Tagged");
    ApplyAppConfig(LoadAppConfig(CALLSTAGE_SOURCE_DIR "/config/app.json"), engine,
                   backend.adSimulation());
  }
  Registry registry;
  HeadlessBackend backend;
  NullSink sink;
  Engine engine{registry, backend, sink};
};

// A JSON list of `count` objects, each given by `object(i)`.
template <class F>
std::string List(std::int64_t count, F object) {
  std::string list = "[";
  for (std::int64_t i = 0; i < count; ++i) {
    if (i > 0) list += ",\n";
    list += object(i);
  }
  return list + "]";
}

// A scene of `count` root objects, each given by `object(i)`.
template <class F>
std::string Scene(std::int64_t count, F object) {
  return R"({"objects": )" + List(count, object) + "}";
}

void BM_SceneLoad(benchmark::State& state) {
  App app;
  app.engine.AddSceneText("wide", Scene(state.range(0), [](std::int64_t i) {
                            const std::string id = std::to_string(i);
                            return R"({"name": "O)" + id +
                                   R"(", "active": true, "components": [{"type": "Tagged", )" +
                                   R"("fields": {"tag": "O)" + id + R"("}}]})";
                          }));
  for (auto _ : state) {
    app.engine.LoadScene("wide", app.engine.ReadScene("wide"));
    app.engine.Frame(1.0f / 60.0f);
  }
  if (app.engine.sceneRoots().size() != static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the scene did not load");
  }
  state.SetComplexityN(state.range(0));
}
// The fixed costs: registered apart, since a complexity fit takes no N of 0.
BENCHMARK(BM_SceneLoad)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoad)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_BoundButtons(benchmark::State& state) {
  App app;
  const std::int64_t count = state.range(0);
  app.engine.AddSceneText(
      "bound",
      R"({"objects": [{"name": "Canvas", "children": )" + List(count, [count](std::int64_t i) {
        const std::string next = "Canvas/B" + std::to_string((i + 1) % count);
        return R"({"name": "B)" + std::to_string(i) +
               R"(", "button": {"onClick": [{"activate": ")" + next +
               R"("}]}, "components": [{"type": "Timer",
      "fields": {"CallAnsweredPanel": ")" +
               next + R"("}}]})";
      }) + "}]}");
  for (auto _ : state) benchmark::DoNotOptimize(app.engine.ReadScene("bound"));
  state.SetComplexityN(count);
}
BENCHMARK(BM_BoundButtons)
    ->Arg(4000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_Subscribe(benchmark::State& state) {
  Event<int> event;
  auto persistent = std::make_shared<int>(0);
  event.Subscribe([](int) {}, persistent);
  std::vector<std::shared_ptr<int>> owners;
  for (auto _ : state) {
    owners.clear();  // the previous scene's owners are freed
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      owners.push_back(std::make_shared<int>(0));
      event.Subscribe([](int) {}, owners.back());
    }
  }
  if (event.subscriberCount() > 2 * static_cast<std::size_t>(state.range(0)) + 16) {
    state.SkipWithError("freed owners' handlers piled up");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Subscribe)->Arg(0);
BENCHMARK(BM_Subscribe)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_AdManagers(benchmark::State& state) {
  App app;
  app.engine.AddSceneText("ads", Scene(state.range(0), [](std::int64_t i) {
                            return R"({"name": "Ads)" + std::to_string(i) +
                                   R"(", "components": [{"type": "AdsManger",
      "fields": {"sdkInter1": "a", "sdkInter2": "b", "sdkInter3": "c", "RewardedadUnitId": "r",
                 "BanneradUnitId": "n", "secondaryAppKey": "k", "secondaryInter1": "d",
                 "secondaryInter2": "e"}}]})";
                          }));
  for (auto _ : state) {
    app.engine.LoadScene("ads");
    for (int frame = 0; frame < 180; ++frame) app.engine.Frame(1.0f / 60.0f);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AdManagers)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cs

BENCHMARK_MAIN();
