// The web audio's spectrum: the page's latest output analysed, all zeros for silence or for a
// band count it cannot give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/services.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

class WebAudioTest : public ::testing::Test {
 protected:
  // The spectrum of `bands` bands of channel `channel`, every band set to -1 first.
  std::vector<float> Spectrum(std::size_t bands, int channel = 0) {
    std::vector<float> spectrum(bands, -1.0f);
    web.engine().service<AudioService>().GetSpectrumData(spectrum, channel, FftWindow::Hamming);
    return spectrum;
  }
  static bool AllZero(const std::vector<float>& spectrum) {
    return std::all_of(spectrum.begin(), spectrum.end(), [](float band) { return band == 0; });
  }

  WebEngine web;
};

TEST_F(WebAudioTest, ATonePlayingIsFoundInItsBandAndSilenceIsAllZeros) {
  EXPECT_TRUE(AllZero(Spectrum(64))) << "the page reports silence";
  // A tone of 8 cycles in the 128 samples that 64 bands analyse: band 8.
  Page().output.resize(128);
  for (std::size_t i = 0; i < Page().output.size(); ++i) {
    Page().output[i] = std::sin(2 * std::numbers::pi_v<float> * 8 * i / 128.0f);
  }
  const std::vector<float> spectrum = Spectrum(64);
  const auto loudest = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
  EXPECT_EQ(loudest, 8) << ::testing::PrintToString(spectrum);
}

TEST_F(WebAudioTest, ABandCountItCannotGiveIsAllZeros) {
  Page().output.assign(256, 0.5f);
  EXPECT_TRUE(AllZero(Spectrum(100)));
  EXPECT_TRUE(AllZero(Spectrum(32)));
}

}  // namespace
}  // namespace cs::testing
