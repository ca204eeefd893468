// The per-frame audio work (rendering a frame, the output spectrum) allocates nothing once
// its buffers exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "support/test_engine.h"

namespace {
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace cs::testing {
namespace {

TEST(AudioAllocation, FramesOfMixingAndAnalysisAllocateNothing) {
  TestEngine app;
  app.LoadScene("music", R"({"objects": [{"name": "Music",
    "audioSource": {"clip": "music", "loop": true, "playOnAwake": true}}]})");
  app.Frames(2);
  HeadlessAudio& audio = app.backend().headlessAudio();
  std::vector<float> bands(128);
  audio.GetSpectrumData(bands, 0, FftWindow::Hamming);  // first use of 128 bands
  const std::size_t before = allocations;
  for (int frame = 0; frame < 120; ++frame) {
    audio.EndFrame(1.0f / 60);
    audio.GetSpectrumData(bands, frame % 2, FftWindow::Hamming);
  }
  EXPECT_EQ(allocations, before);
}

}  // namespace
}  // namespace cs::testing
