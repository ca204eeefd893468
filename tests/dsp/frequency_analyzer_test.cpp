/*
 * Compares FrequencyAnalyzer with a slow direct sum of the same definition, then pins its scale
 * and the sizes it accepts. Signal makes 2 * bands samples, Analyze and PlainDft each turn them
 * into that many bands, and the two results are compared band by band. One analyzer serves all
 * sizes and windows in turn, so anything it keeps between calls must not leak into the next
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "dsp/frequency_analyzer.h"

namespace cs {
namespace {

// The spectrum's definition, term by term in double precision.
std::vector<double> PlainDft(const std::vector<float>& x, std::size_t bands, FftWindow window) {
  const double length = static_cast<double>(x.size());
  std::vector<double> out(bands);
  for (std::size_t k = 0; k < bands; ++k) {
    std::complex<double> sum = 0;
    for (std::size_t n = 0; n < x.size(); ++n) {
      // The same angle drives the window and, times k, the transform. Dividing by length rather
      // than length - 1 makes the window periodic: its lowest weight, 0.08, is at n = 0 and does
      // not recur at the last sample.
      const double angle = 2 * std::numbers::pi * static_cast<double>(n) / length;
      const double w = window == FftWindow::Hamming ? 0.54 - 0.46 * std::cos(angle) : 1.0;
      sum += w * x[n] * std::polar(1.0, -angle * static_cast<double>(k));
    }
    out[k] = 2.5 / length * std::abs(sum);
  }
  return out;
}

std::vector<float> Signal(const char* kind, std::size_t length) {
  // A fixed seed gives the same noise on every call, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> noise(-1, 1);
  std::vector<float> x(length);
  for (std::size_t n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / 48000;
    if (std::string_view(kind) == "bass")
      x[n] = static_cast<float>(0.8 * std::sin(2 * std::numbers::pi * 60 * t + 0.3));
    if (std::string_view(kind) == "chord") {
      x[n] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * t) +
                                0.2 * std::cos(2 * std::numbers::pi * 1234.5 * t));
    }
    if (std::string_view(kind) == "noise") x[n] = noise(random);
  }
  return x;
}

TEST(FrequencyAnalyzer, MatchesThePlainTransformOfTheSameDefinition) {
  FrequencyAnalyzer analyzer;
  for (std::size_t bands : {64u, 128u, 1024u}) {
    for (const char* kind : {"bass", "chord", "noise"}) {
      for (FftWindow window : {FftWindow::Hamming, FftWindow::Rectangular}) {
        const std::vector<float> x = Signal(kind, 2 * bands);
        std::vector<float> fast(bands);
        analyzer.Analyze(x, fast, window);
        const std::vector<double> plain = PlainDft(x, bands, window);
        for (std::size_t k = 0; k < bands; ++k) {
          // The relative part follows the size of the band; the absolute part keeps bands near
          // zero from being held to an impossibly small error.
          ASSERT_NEAR(fast[k], plain[k], 1e-5 + 1e-4 * plain[k])
              << kind << ", " << bands << " bands, window " << static_cast<int>(window) << ", band "
              << k;
        }
      }
    }
  }
}

// For a constant 1 the weights simply add up: without a window the sum is 256, so band 0 is 2.5 /
// 256 * 256 = 2.5. The Hamming cosine cancels over a whole period and leaves a mean weight of
// 0.54, hence 2.5 * 0.54 = 1.35.
TEST(FrequencyAnalyzer, FullScaleConstantGivesTheDocumentedBandZero) {
  FrequencyAnalyzer analyzer;
  const std::vector<float> ones(256, 1.0f);
  std::vector<float> bands(128);
  analyzer.Analyze(ones, bands, FftWindow::Hamming);
  EXPECT_NEAR(bands[0], 1.35f, 1e-5f);
  analyzer.Analyze(ones, bands, FftWindow::Rectangular);
  EXPECT_NEAR(bands[0], 2.5f, 1e-5f);
  EXPECT_NEAR(bands[1], 0.0f, 1e-5f);
}

TEST(FrequencyAnalyzer, AcceptsPowersOfTwoFrom64To8192Bands) {
  for (std::size_t bands : {64u, 128u, 4096u, 8192u}) {
    EXPECT_TRUE(FrequencyAnalyzer::IsSupportedBandCount(bands)) << bands;
  }
  for (std::size_t bands : {0u, 1u, 32u, 100u, 129u, 16384u}) {
    EXPECT_FALSE(FrequencyAnalyzer::IsSupportedBandCount(bands)) << bands;
  }
  FrequencyAnalyzer analyzer;
  // Two separate refusals: 200 samples are twice 100 bands, but 100 is not a supported count; 128
  // is supported, but would take 256 samples.
  std::vector<float> samples(200), bands(100), wrong(128);
  EXPECT_THROW(analyzer.Analyze(samples, bands, FftWindow::Hamming), std::invalid_argument);
  EXPECT_THROW(analyzer.Analyze(samples, wrong, FftWindow::Hamming), std::invalid_argument);
}

}  // namespace
}  // namespace cs
