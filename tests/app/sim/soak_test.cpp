// Twenty-four simulated hours of the call: the answer asked for every five seconds, and every
// five minutes either a restart or the call ended (an interstitial, closed by the user) and a
// new one started from the menu, while the ad networks fail at random
// (tests/scenarios/soak_config.json). Memory stays flat, no pending work piles up, and every
// hour's log has the shape of the first.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/scenario_player.h"
#include "counting_allocator.h"

namespace cs::testing {
namespace {

constexpr float kFrameTime = 0.5f;
constexpr int kFramesPerCycle = 600;  // five minutes
constexpr int kCyclesPerHour = 12;
constexpr int kHours = 24;

// Counts each hour's lines by kind and shape (a run of digits reads as '#', so "00:17" is
// "#:#" and a retry after 8 or 16 s has one shape).
class HourlySink : public TraceSink {
 public:
  using Counts = std::map<std::string, std::size_t>;
  void Write(const TraceEntry& entry) override {
    std::string shape(TraceKindName(entry.kind));
    shape += ' ';
    for (char c : entry.text) {
      if (!std::isdigit(static_cast<unsigned char>(c))) {
        shape += c;
      } else if (shape.back() != '#') {
        shape += '#';
      }
    }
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

// Lines the ad networks' random outcomes drive: their calls and events, the subscriptions to
// their events, the ad manager's delayed reloads and its displayed-interstitial line.
bool AdDriven(const std::string& shape) {
  const std::string_view text = std::string_view(shape).substr(shape.find(' ') + 1);
  return text.starts_with("ads.") || text.starts_with("net#.") || text.ends_with(".subscribe") ||
         text.find("AdsManger.") != std::string_view::npos || text.starts_with("Dispayeeed");
}

// Where an hour strays from the first: every line that no random outcome drives comes as
// often as then, and the ad-driven lines together stay within half and twice as many.
std::string Unlike(const HourlySink::Counts& first, const HourlySink::Counts& hour) {
  std::string report;
  std::size_t firstAds = 0, hourAds = 0;
  auto countIn = [](const HourlySink::Counts& counts, const std::string& shape) {
    auto it = counts.find(shape);
    return it == counts.end() ? std::size_t{0} : it->second;
  };
  auto check = [&](const std::string& shape) {
    const std::size_t a = countIn(first, shape), b = countIn(hour, shape);
    if (a != b) report += "\n  " + shape + ": " + std::to_string(a) + " then " + std::to_string(b);
  };
  for (const auto& [shape, count] : first) {
    if (AdDriven(shape)) {
      firstAds += count;
    } else {
      check(shape);
    }
  }
  for (const auto& [shape, count] : hour) {
    if (AdDriven(shape)) {
      hourAds += count;
    } else if (!first.contains(shape)) {
      check(shape);
    }
  }
  if (2 * hourAds < firstAds || hourAds > 2 * firstAds) {
    report +=
        "\n  ad-driven lines: " + std::to_string(firstAds) + " then " + std::to_string(hourAds);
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

  // The user closes the full-screen ad on screen, of either network.
  void CloseAd() {
    HeadlessBackend& backend = player_.backend();
    if (backend.adSimulation().sdk.adOnScreen()) {
      backend.adSimulation().sdk.CloseAd();
    } else if (backend.adSimulation().net2.adOnScreen()) {
      backend.adSimulation().net2.CloseAd();
    }
  }

  // One five-minute cycle from a fresh incoming call (or the answered call a restart begins
  // with), ended by a restart or by ending the call (an interstitial, which the user closes,
  // over the end-of-call screen, which the user closes) and starting a new one from the menu.
  void Cycle(bool backToMenu, Hour& hour) {
    Engine& engine = player_.engine();
    for (int frame = 0; frame < kFramesPerCycle; ++frame) {
      if (frame == 4 && engine.FindPath("Canvas/Incoming")->activeInHierarchy()) {
        Press("Canvas/Incoming/Answer");
      }
      if (frame > 4 && frame < 580 && frame % 10 == 0) Press("Canvas/CallAnsweredPanel/AskAnswer");
      if (frame == 590) {
        Press(backToMenu ? "Canvas/CallAnsweredPanel/EndCall" : "Canvas/CallAnsweredPanel/Restart");
      }
      if (backToMenu && frame == 594) CloseAd();
      if (backToMenu && frame == 595) Press("Canvas/Ended/Close");
      if (backToMenu && frame == 597) Press("Canvas/StartCall");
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
  Cycle(true, warmUp);
  sink_.current.clear();

  HourlySink::Counts first;
  std::vector<Hour> hours;
  hours.reserve(kHours);
  for (int h = 0; h < kHours && !HasFatalFailure(); ++h) {
    Hour& hour = hours.emplace_back();
    for (int c = 0; c < kCyclesPerHour && !HasFatalFailure(); ++c) Cycle(c % 2 == 1, hour);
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
