// The app's own scenes at their steady state make no heap allocation in a frame, not even in
// the frames of a beat, whose pulses start routines and write trace lines.
#include <gtest/gtest.h>

#include <string>

#include "app/sim/scenario_player.h"
#include "counting_allocator.h"

namespace cs::testing {
namespace {

// Keeps no line, so the trace itself allocates nothing; notes the routines started.
class CountingSink : public TraceSink {
 public:
  void Write(const TraceEntry& entry) override {
    ++lines;
    if (entry.kind == TraceKind::Call && entry.text.starts_with("routine.start ")) ++routineStarts;
  }
  std::size_t lines = 0;
  std::size_t routineStarts = 0;
};

// The scene's name: tests/scenarios/steady_NAME.scenario brings it to its steady state.
class SceneFrameAllocation : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneFrameAllocation, ASteadyFrameAllocatesNothing) {
  CountingSink sink;
  ScenarioPlayer player(PlayerPaths{CALLSTAGE_SOURCE_DIR "/scenes", CALLSTAGE_ASSET_DIR,
                                    CALLSTAGE_SOURCE_DIR "/config/app.json"},
                        sink);
  player.Run(
      LoadScenario(CALLSTAGE_SOURCE_DIR "/tests/scenarios/steady_" + GetParam() + ".scenario"));
  const std::size_t lines = sink.lines;
  // Every frame allocates nothing, beats included: a pulse's routine frame comes from the
  // engine's pool and its trace lines from the trace's reused buffer.
  std::size_t allocations = 0, beats = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const std::size_t before = Heap().allocations, starts = sink.routineStarts;
    player.engine().Frame(1.0f / 60.0f);
    allocations += Heap().allocations - before;
    beats += sink.routineStarts != starts ? 1 : 0;
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(sink.lines, lines) << "the scene kept working";
  if (GetParam() == "menu") {
    EXPECT_GT(beats, 10u) << "the music beat";
  }
}

// The call: camera live, the answered call's timer counting, the ad manager started; the
// same call ringing before it is answered; the same call with a caller video (picked in the set-up
// screen) filling the screen. The menu: music playing through the mixer, its spectrum and the
// pulsing visuals.
INSTANTIATE_TEST_SUITE_P(AppScenes, SceneFrameAllocation,
                         ::testing::Values("call", "ringing", "call_video", "menu"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace cs::testing
