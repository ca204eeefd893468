// callstage-sim SCENARIO: runs the app on the headless backend and prints its trace.
// Exit status: 0 when the scenario ran, 2 for a bad scenario, scene or configuration.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/sim/scenario_player.h"

namespace {

class PrintingSink : public cs::TraceSink {
 public:
  void Write(const cs::TraceEntry& entry) override {
    const std::string line = cs::FormatTraceLine(entry);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
};

int Usage() {
  std::cerr << "usage: callstage-sim [--scenes DIR] [--assets DIR] [--config FILE] SCENARIO\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  cs::PlayerPaths paths{CALLSTAGE_DEFAULT_SCENES, CALLSTAGE_DEFAULT_ASSETS,
                        CALLSTAGE_DEFAULT_CONFIG};
  std::string scenarioPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* option = arg == "--scenes"   ? &paths.scenes
                          : arg == "--assets" ? &paths.assets
                          : arg == "--config" ? &paths.config
                                              : nullptr;
    if (option != nullptr) {
      if (++i == argc) return Usage();
      *option = argv[i];
    } else if (scenarioPath.empty() && arg.rfind("--", 0) != 0) {
      scenarioPath = arg;
    } else {
      return Usage();
    }
  }
  if (scenarioPath.empty()) return Usage();
  try {
    const cs::Scenario scenario = cs::LoadScenario(scenarioPath);
    PrintingSink sink;
    cs::ScenarioPlayer player(paths, sink);
    player.Run(scenario);
  } catch (const cs::ScenarioError& error) {
    std::fflush(stdout);
    std::cerr << "callstage-sim: " << error.what() << '\n';
    return 2;
  }
  return 0;
}
