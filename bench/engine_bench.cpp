// Engine frame and delayed-call costs on the headless backend.
//
// BM_Frame: a steady-state frame of N components whose hooks do nothing, their empty Update
// called every frame (linear in N; BM_Frame/0 is the frame's fixed cost, which the budget table
// takes off before it compares the cost per component at 10,000 with that at 100).
// BM_FrameWithoutUpdate: the same with components that have no Update hook, which the frame
// loop leaves out (about constant in N). BM_DelayedCall:
// scheduling one delayed call and running it in the next frame while N others are pending (O(log
// N)).
#include <benchmark/benchmark.h>

#include <string>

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

// Updated every frame, doing nothing.
class Idle : public Component {
 public:
  static void Register(TypeBuilder<Idle>& type) { type.Method("Tick", &Idle::Tick); }
  void Update() override {}

 private:
  void Tick() {}
};

// No Update hook of its own.
class Passive : public Component {
 public:
  static void Register(TypeBuilder<Passive>&) {}
};

// A headless engine running a scene of `count` components of one type, after warm-up frames.
struct Bench {
  explicit Bench(int count, const std::string& type = "Idle") : backend("") {
    registry.Add<Idle>("Idle");
    registry.Add<Passive>("Passive");
    std::string scene = R"({"objects": [{"name": "Canvas", "children": [)";
    for (int i = 0; i < count; ++i) {
      if (i > 0) scene += ',';
      scene += R"({"name": "O)" + std::to_string(i) + R"(", "components": [{"type": ")" + type +
               R"("}]})";
    }
    scene += "]}]}";
    engine.AddSceneText("bench", scene);
    engine.LoadScene("bench");
    for (int i = 0; i < 3; ++i) engine.Frame(kDeltaTime);
  }
  Component& First() { return *engine.sceneRoots()[0]->children()[0]->components()[0]; }

  static constexpr float kDeltaTime = 1.0f / 60.0f;
  Registry registry;
  HeadlessBackend backend;
  NullSink sink;
  Engine engine{registry, backend, sink};
};

void RunFrames(benchmark::State& state, const std::string& type) {
  Bench bench(static_cast<int>(state.range(0)), type);
  for (auto _ : state) bench.engine.Frame(Bench::kDeltaTime);
  state.SetComplexityN(state.range(0));
}

void BM_Frame(benchmark::State& state) {
  RunFrames(state, "Idle");
}
// The fixed cost: registered apart, since a complexity fit takes no N of 0.
BENCHMARK(BM_Frame)->Arg(0);
BENCHMARK(BM_Frame)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_FrameWithoutUpdate(benchmark::State& state) {
  RunFrames(state, "Passive");
}
BENCHMARK(BM_FrameWithoutUpdate)->Arg(100)->Arg(10000)->Complexity(benchmark::o1);

void BM_DelayedCall(benchmark::State& state) {
  Bench bench(1);
  Component& target = bench.First();
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    bench.engine.scheduler().Invoke(target, "Tick", 1e6f + static_cast<float>(i % 1000));
  }
  for (auto _ : state) {
    bench.engine.scheduler().Invoke(target, "Tick", 0);
    bench.engine.Frame(Bench::kDeltaTime);
  }
  if (bench.engine.delayedCalls().size() != static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the pending calls changed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DelayedCall)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);

}  // namespace
}  // namespace cs

BENCHMARK_MAIN();
