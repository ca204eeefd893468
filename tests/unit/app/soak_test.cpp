// Twenty-four simulated hours of the call: the answer asked for every five seconds, a restart
// every five minutes, twice an hour back to the menu and into a new call, and ad networks
// that fail at random (tests/scenarios/soak_config.json). Memory stays flat, no pending work
// piles up, and every hour's log has the shape of the first.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/sim/scenario_player.h"
#include "counting_allocator.h"

namespace cs::testing {
namespace {

constexpr float kFrameTime = 0.5f;
constexpr int kFramesPerCycle = 600;  // five minutes
constexpr int kCyclesPerHour = 12;
constexpr int kHours = 24;

// Counts each hour's lines by kind and shape (digits read as '#', so "00:17" is "##:##").
class HourlySink : public TraceSink {
 public:
  using Counts = std::map<std::string, std::size_t>;
  void Write(const TraceEntry& entry) override {
    std::string shape(TraceKindName(entry.kind));
    shape += ' ';
    for (char c : entry.text) shape += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
    ++current[shape];
  }
  Counts current;
};

struct Hour {
  std::size_t lines = 0;
  std::size_t errors = 0;
  std::string unlikeFirst;  // the shapes whose count strays from the first hour's
  std::size_t liveBlocks = 0;
  long residentKiB = 0;
  std::size_t mostPendingCalls = 0;
  std::size_t mostRoutines = 0;
};

// Where an hour's line counts stray from the first hour's: a shape may vary by a fifth, or by
// three for rare ones (the ad networks fail at random).
std::string Unlike(const HourlySink::Counts& first, const HourlySink::Counts& hour) {
  std::string report;
  auto check = [&](const std::string& shape) {
    const auto count = [&](const HourlySink::Counts& counts) {
      auto it = counts.find(shape);
      return it == counts.end() ? 0.0 : static_cast<double>(it->second);
    };
    const double a = count(first), b = count(hour);
    if (std::abs(a - b) > std::max(3.0, 0.2 * a)) {
      report += "\n  " + shape + ": " + std::to_string(static_cast<long>(a)) + " then " +
                std::to_string(static_cast<long>(b));
    }
  };
  for (const auto& [shape, count] : first) check(shape);
  for (const auto& [shape, count] : hour) {
    if (!first.contains(shape)) check(shape);
  }
  return report;
}

long ResidentKiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * 4;
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class SoakTest : public ::testing::Test {
 protected:
  SoakTest()
      : player_(PlayerPaths{CALLSTAGE_SOURCE_DIR "/scenes", CALLSTAGE_ASSET_DIR,
                            CALLSTAGE_SOURCE_DIR "/tests/scenarios/soak_config.json"},
                sink_) {}

  void Press(const std::string& path) {
    GameObject* object = player_.engine().FindPath(path);
    ASSERT_NE(object, nullptr) << "no " << path << " at " << player_.engine().time() << " s";
    player_.engine().Press(*object);
  }

  // One five-minute cycle from a fresh incoming call; the last of each half hour ends the
  // call and starts a new one from the menu, the others restart it.
  void Cycle(bool backToMenu, Hour& hour) {
    Engine& engine = player_.engine();
    for (int frame = 0; frame < kFramesPerCycle; ++frame) {
      if (frame == 4) Press("Canvas/Incoming/Answer");
      if (frame > 4 && frame < 590 && frame % 10 == 0) Press("Canvas/CallAnsweredPanel/AskAnswer");
      if (frame == 596) {
        Press(backToMenu ? "Canvas/CallAnsweredPanel/EndCall" : "Canvas/CallAnsweredPanel/Restart");
      }
      if (backToMenu && frame == 598) Press("Canvas/StartCall");
      engine.Frame(kFrameTime);
      hour.mostPendingCalls = std::max(hour.mostPendingCalls, engine.delayedCalls().size());
      hour.mostRoutines = std::max(hour.mostRoutines, engine.runningRoutines());
    }
  }

  HourlySink sink_;
  ScenarioPlayer player_;
};

TEST_F(SoakTest, TwentyFourHoursOfCallsStayFlat) {
  player_.Run(ParseScenario("soak-setup", R"(
permission camera granted
camera-devices "Front Camera":front
camera 1280 720
load call
frames 1
)"));
  // One cycle settles what happens once a session (the networks' start, the first loads).
  Hour warmUp;
  Cycle(false, warmUp);
  sink_.current.clear();

  HourlySink::Counts first;
  std::vector<Hour> hours;
  hours.reserve(kHours);
  for (int h = 0; h < kHours && !HasFatalFailure(); ++h) {
    Hour& hour = hours.emplace_back();
    for (int c = 0; c < kCyclesPerHour && !HasFatalFailure(); ++c) Cycle(c % 6 == 5, hour);
    for (const auto& [shape, count] : sink_.current) {
      hour.lines += count;
      if (shape.starts_with("error ")) hour.errors += count;
    }
    if (h == 0) {
      first = std::move(sink_.current);
    } else {
      hour.unlikeFirst = Unlike(first, sink_.current);
    }
    sink_.current.clear();
    hour.liveBlocks = Heap().live;
    hour.residentKiB = ResidentKiB();
  }
  ASSERT_EQ(hours.size(), static_cast<std::size_t>(kHours));

  for (std::size_t h = 0; h < hours.size(); ++h) {
    SCOPED_TRACE("hour " + std::to_string(h + 1));
    const Hour& hour = hours[h];
    EXPECT_EQ(hour.errors, 0u);
    EXPECT_EQ(hour.unlikeFirst, "");
    EXPECT_LE(hour.mostPendingCalls, 8u);
    EXPECT_LE(hour.mostRoutines, 8u);
    // Every hour ends at the same point of the same cycle: the heap holds what it held then.
    EXPECT_LE(hour.liveBlocks, hours.front().liveBlocks + 32);
  }
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's quarantine keeps freed memory resident
  EXPECT_LE(hours.back().residentKiB, hours.front().residentKiB + 256);
#endif
  const long peak = PeakResidentKiB();
  RecordProperty("peakResidentKiB", static_cast<int>(peak));
  std::printf(
      "soak: %d h, %zu lines in the first hour, live blocks %zu then %zu, resident %ld "
      "then %ld KiB, peak %ld KiB\n",
      kHours, hours.front().lines, hours.front().liveBlocks, hours.back().liveBlocks,
      hours.front().residentKiB, hours.back().residentKiB, peak);
}

}  // namespace
}  // namespace cs::testing
