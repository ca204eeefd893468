// A steady-state frame of the app's own scenes on the headless backend.
//
// BM_CallFrame: the call, answered: camera live, the timer counting, the ad manager started
// and its interstitials loaded. BM_CallRingingFrame: the same call before it is answered, its
// ringtone sounding every three seconds through the mixer and the output spectrum analysed
// while it sounds (a figure to compare, without a budget). BM_CallVideoFrame: the answered call
// with a caller video picked in the set-up screen filling the screen. BM_MenuFrame: the menu
// with its music playing through the mixer, the output spectrum read every frame and the logo
// and glow pulsing on the beats. Their budgets are in bench/budgets.tsv.
//
// `scenes_bench --callgrind SCENE FRAMES` brings SCENE (call, ringing, call_video or menu) to the
// same steady state and then runs FRAMES frames inside MeasuredFrames, which scripts/bench.sh has
// callgrind count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/sim/scenario_player.h"

namespace cs {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

class NullSink : public TraceSink {
 public:
  void Write(const TraceEntry&) override {}
};

struct SteadyScene {
  explicit SteadyScene(std::string_view scene)
      : player(PlayerPaths{CALLSTAGE_SOURCE_DIR "/scenes", CALLSTAGE_ASSET_DIR,
                           CALLSTAGE_SOURCE_DIR "/config/app.json"},
               sink) {
    player.Run(LoadScenario(CALLSTAGE_SOURCE_DIR "/tests/scenarios/steady_" + std::string(scene) +
                            ".scenario"));
  }
  NullSink sink;
  ScenarioPlayer player;
};

void BM_SceneFrame(benchmark::State& state, const char* scene) {
  SteadyScene steady(scene);
  for (auto _ : state) steady.player.engine().Frame(kFrameTime);
}
BENCHMARK_CAPTURE(BM_SceneFrame, call, "call")->Name("BM_CallFrame");
BENCHMARK_CAPTURE(BM_SceneFrame, ringing, "ringing")->Name("BM_CallRingingFrame");
BENCHMARK_CAPTURE(BM_SceneFrame, call_video, "call_video")->Name("BM_CallVideoFrame");
BENCHMARK_CAPTURE(BM_SceneFrame, menu, "menu")->Name("BM_MenuFrame");

[[gnu::noinline]] void MeasuredFrames(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Frame(kFrameTime);
}

int CallgrindRun(const char* scene, const char* frames) {
  const int count = std::atoi(frames);
  const std::string_view name(scene);
  if ((name != "call" && name != "ringing" && name != "call_video" && name != "menu") ||
      count <= 0) {
    std::fprintf(stderr, "usage: scenes_bench --callgrind call|ringing|call_video|menu FRAMES\n");
    return 2;
  }
  SteadyScene steady(scene);
  MeasuredFrames(steady.player.engine(), count);
  return 0;
}

}  // namespace
}  // namespace cs

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--callgrind") {
    return cs::CallgrindRun(argv[2], argv[3]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
