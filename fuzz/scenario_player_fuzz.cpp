// Scenarios from any text, run by the scenario player against the app's own scenes and
// configuration: each one runs to its end or stops with ReadError.
//
// The work is capped so an input takes milliseconds: at most kMostFrames frames and kMostTime
// simulated seconds in all (the player's own limits are far higher). `scenes`, `config` and
// `pick` commands are left out: the player reads the shipped files, not whatever the input names.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/sim/scenario.h"
#include "app/sim/scenario_player.h"
#include "null_sink.h"

namespace {

constexpr double kMostFrames = 2000;
constexpr double kMostTime = 600;

double Number(const std::string& word) {
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  return end != word.c_str() && *end == '\0' && std::isfinite(value) ? value : 0;
}

// Whether the scenario stays within the caps (an unreadable number counts as 0: the player
// refuses it before any frame runs).
bool WithinCaps(const cs::Scenario& scenario) {
  double frameTime = 1.0 / 60.0, frames = 0, time = 0;
  for (const cs::ScenarioCommand& command : scenario.commands) {
    const std::string& name = command.words[0];
    if (name == "scenes" || name == "config" || name == "pick") return false;
    if (command.words.size() < 2) continue;
    const double value = Number(command.words[1]);
    if (name == "dt" && value > 0) frameTime = value;
    if (name == "frames") {
      frames += value;
      time += value * frameTime;
    }
    if (name == "run") {
      frames += value / frameTime + 1;
      time += value + frameTime;
    }
    if (!(frames <= kMostFrames && time <= kMostTime)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cs::Scenario scenario;
  try {
    scenario = cs::ParseScenario("fuzz.scenario",
                                 std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const cs::ReadError&) {
    return 0;
  }
  if (!WithinCaps(scenario)) return 0;
  cs::fuzz::NullSink sink;
  cs::ScenarioPlayer player(cs::PlayerPaths{CALLSTAGE_SOURCE_DIR "/scenes", CALLSTAGE_ASSET_DIR,
                                            CALLSTAGE_SOURCE_DIR "/config/app.json"},
                            sink);
  try {
    player.Run(scenario);
  } catch (const cs::ReadError&) {
  }
  return 0;
}
