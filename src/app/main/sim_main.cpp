// callstage-sim SCENARIO: runs the app on the headless backend and prints its trace.
// --audio-out FILE writes the whole mixed output as a stereo WAV file, as it is mixed.
// --data DIR keeps the app's stored data (the caller) in DIR between runs (created when
// missing; a file there is refused); without it nothing is kept.
// Exit status: 0 when the scenario ran, 2 for a bad scenario, scene or configuration, 1 when
// the audio output cannot be written.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/sim/scenario_player.h"
#include "dsp/sound_file.h"
#include "dsp/wav_writer.h"
#include "base/excerpt.h"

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
  std::cerr << "usage: callstage-sim [--scenes DIR] [--assets DIR] [--config FILE] "
               "[--audio-out FILE] [--data DIR] SCENARIO\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  cs::PlayerPaths paths{
      CALLSTAGE_DEFAULT_SCENES, CALLSTAGE_DEFAULT_ASSETS, CALLSTAGE_DEFAULT_CONFIG, {}};
  std::string scenarioPath;
  std::string audioOut;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* option = arg == "--scenes"      ? &paths.scenes
                          : arg == "--assets"    ? &paths.assets
                          : arg == "--config"    ? &paths.config
                          : arg == "--audio-out" ? &audioOut
                          : arg == "--data"      ? &paths.data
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
  std::error_code error;
  if (!paths.data.empty() && std::filesystem::exists(paths.data, error) &&
      !std::filesystem::is_directory(paths.data, error)) {
    std::cerr << "callstage-sim: --data " << cs::QuoteExcerpt(paths.data)
              << ": is a file, not a folder\n";
    return 2;
  }
  try {
    const cs::Scenario scenario = cs::LoadScenario(scenarioPath);
    PrintingSink sink;
    cs::ScenarioPlayer player(paths, sink);
    std::optional<cs::WavWriter> output;
    if (!audioOut.empty()) {
      output.emplace(audioOut);
      player.backend().headlessAudio().mixer().SetOutput(&*output);
    }
    player.Run(scenario);
    if (output) {
      player.backend().headlessAudio().mixer().SetOutput(nullptr);
      output->Close();
    }
  } catch (const cs::ReadError& error) {
    std::fflush(stdout);
    std::cerr << "callstage-sim: " << error.what() << '\n';
    return 2;
  } catch (const std::runtime_error& error) {  // the mixed output could not be written
    std::cerr << "callstage-sim: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
