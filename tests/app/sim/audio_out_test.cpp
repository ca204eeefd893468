// callstage-sim --audio-out: the whole mixed output as a WAV file, written as it is mixed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dsp/sound_file.h"
#include "support/test_folder.h"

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
  const testing::TestFolder folder;
  const auto& dir = folder.path();
  const auto wav = dir / "out.wav";
  ASSERT_EQ(Sim(dir, wav.string()), 0);
  const AudioClip out = ReadSoundFile(wav.string());
  EXPECT_EQ(out.sampleRate, 48000);
  EXPECT_EQ(out.channels, 2);
  EXPECT_NEAR(static_cast<double>(out.frames()), 48000, 800);  // a second, to the frame
  const auto loudest = std::max_element(out.samples.begin(), out.samples.end(),
                                        [](float a, float b) { return std::abs(a) < std::abs(b); });
  EXPECT_GT(std::abs(*loudest), 0.3f);

  // A file that cannot be created, and one whose writes fail: exit status 1, naming it.
  for (const std::string& bad :
       {(dir / "no-such-folder" / "out.wav").string(), std::string("/dev/full")}) {
    EXPECT_EQ(Sim(dir, bad), 1) << bad;
    std::ifstream err(dir / "err.txt");
    const std::string message((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(message.find(bad), std::string::npos) << message;
  }
}

// The player's peak memory (resident set, KiB) for `seconds` of the menu's music written to a
// file: the largest resident set of any child this process has waited for, so call it with
// growing lengths. (std::system rather than fork and exec: the latter crashes under qemu-user.)
long PeakMemoryOfRun(const std::filesystem::path& dir, int seconds) {
  const auto scenario = dir / "long.scn";
  std::ofstream(scenario) << "load menu\nrun " << seconds << "\n";
  const std::string wav = (dir / "long.wav").string();
  const std::string command = std::string("'") + CALLSTAGE_SIM + "' --audio-out '" + wav + "' '" +
                              scenario.string() + "' >/dev/null";
  const int raw = std::system(command.c_str());
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return -1;
  EXPECT_NEAR(static_cast<double>(ReadSoundFile(wav).frames()), 48000.0 * seconds, 800);
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// The output goes to the file as it is mixed: ten times the length, the same memory (a whole
// recording kept in memory would grow by 35 MiB between the two).
TEST(AudioOut, MemoryStaysFlatForAnyLength) {
  const testing::TestFolder folder;
  const auto& dir = folder.path();
  const long shortRun = PeakMemoryOfRun(dir, 10);
  const long longRun = PeakMemoryOfRun(dir, 100);
  ASSERT_GT(shortRun, 0);
  ASSERT_GT(longRun, 0);
  EXPECT_LT(longRun - shortRun, 8 * 1024) << shortRun << " KiB, then " << longRun << " KiB";
}

}  // namespace
}  // namespace cs
