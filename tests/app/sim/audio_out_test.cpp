// callstage-sim --audio-out: the whole mixed output as a WAV file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dsp/wav_file.h"

namespace cs {
namespace {

int Sim(const std::filesystem::path& dir, const std::string& audioOut) {
  const auto scenario = dir / "music.scn";
  std::ofstream(scenario) << "load menu\nrun 1\n";
  const std::string command = std::string("'") + CALLSTAGE_SIM + "' --audio-out '" + audioOut +
                              "' '" + scenario.string() + "' >/dev/null 2>'" +
                              (dir / "err.txt").string() + "'";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(AudioOut, WritesTheMixedOutputOfTheRun) {
  const auto dir = std::filesystem::temp_directory_path() / "callstage_audio_out";
  std::filesystem::create_directories(dir);
  const auto wav = dir / "out.wav";
  ASSERT_EQ(Sim(dir, wav.string()), 0);
  const AudioClip out = ReadWav(wav.string());
  EXPECT_EQ(out.sampleRate, 48000);
  EXPECT_EQ(out.channels, 2);
  EXPECT_NEAR(static_cast<double>(out.frames()), 48000, 800);  // a second, to the frame
  const auto loudest = std::max_element(out.samples.begin(), out.samples.end(),
                                        [](float a, float b) { return std::abs(a) < std::abs(b); });
  EXPECT_GT(std::abs(*loudest), 0.3f);

  EXPECT_EQ(Sim(dir, (dir / "no-such-folder" / "out.wav").string()), 1);
  std::ifstream err(dir / "err.txt");
  const std::string message((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(message.find("no-such-folder/out.wav"), std::string::npos) << message;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cs
