#include "dsp/real_fft.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include <unsupported/Eigen/FFT>

#include "dsp/frequency_analyzer.h"
#include "dsp/magnitudes.h"

namespace cs {
namespace {

std::vector<float> Noise(std::size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-1, 1);
  std::vector<float> x(length);
  for (float& sample : x) sample = value(random);
  return x;
}

// Every length from 4 to 16384 samples against Eigen's FFT (the analyser's earlier one), to
// within float rounding of the largest bin.
TEST(RealFft, MatchesAReferenceFftAtEveryLength) {
  Eigen::FFT<float> reference;
  reference.SetFlag(Eigen::FFT<float>::HalfSpectrum);
  for (std::size_t length = 4; length <= 16384; length *= 2) {
    const std::vector<float> x = Noise(length, static_cast<unsigned>(length));
    std::vector<std::complex<float>> expected;
    reference.fwd(expected, x);
    ASSERT_EQ(expected.size(), length / 2 + 1);
    RealFft fft(length);
    std::vector<std::complex<float>> got(length / 2 + 1);
    fft.Forward(x, got);
    // Noise of unit amplitude: bins grow like sqrt(length), rounding like log(length).
    const float tolerance =
        2e-6f * std::sqrt(static_cast<float>(length)) * std::log2(static_cast<float>(length));
    for (std::size_t k = 0; k < got.size(); ++k) {
      ASSERT_NEAR(got[k].real(), expected[k].real(), tolerance) << length << " bin " << k;
      ASSERT_NEAR(got[k].imag(), expected[k].imag(), tolerance) << length << " bin " << k;
    }
  }
}

// The spectrum bands (2.5 / 2N |X_k|) stay within 1e-6 of those of the earlier FFT.
TEST(RealFft, SpectrumBandsMatchTheEarlierOnesToOneMillionth) {
  Eigen::FFT<float> reference;
  reference.SetFlag(Eigen::FFT<float>::HalfSpectrum);
  FrequencyAnalyzer analyzer;
  for (std::size_t bands = FrequencyAnalyzer::kMinBands; bands <= FrequencyAnalyzer::kMaxBands;
       bands *= 2) {
    const std::vector<float> x = Noise(2 * bands, 3);
    std::vector<float> got(bands);
    analyzer.Analyze(x, got, FftWindow::Rectangular);
    std::vector<std::complex<float>> expected;
    reference.fwd(expected, x);
    for (std::size_t k = 0; k < bands; ++k) {
      ASSERT_NEAR(got[k], 2.5f / static_cast<float>(2 * bands) * std::abs(expected[k]), 1e-6f)
          << bands << " bands, band " << k;
    }
  }
}

// A window weighs the samples as they are read: the very same spectrum, bit for bit, as that of
// the weighted samples, at every length.
TEST(RealFft, AWindowGivesTheSpectrumOfTheWeightedSamples) {
  for (std::size_t length = 4; length <= 16384; length *= 2) {
    const std::vector<float> x = Noise(length, 1), window = Noise(length, 2);
    std::vector<float> weighted(length);
    for (std::size_t n = 0; n < length; ++n) weighted[n] = x[n] * window[n];
    RealFft fft(length);
    std::vector<std::complex<float>> expected(length / 2 + 1), got(length / 2 + 1);
    fft.Forward(weighted, expected);
    fft.Forward(x, window, got);
    ASSERT_EQ(got, expected) << length;
  }
}

// The bits of each value, every NaN as one (which NaN a sum of two gives depends on the order
// of its operands), so that values compare bit for bit and NaNs compare at all.
std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> bits;
  for (float value : values) {
    bits.push_back(std::isnan(value) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(value));
  }
  return bits;
}

// The magnitudes made as the spectrum is are those of the spectrum Forward gives, bit for bit,
// with and without a window, at every length; also where values fall into the denormal range
// (which a vector unit may flush to zero) and for samples that are not finite.
TEST(RealFft, MagnitudesAreThoseOfTheSpectrum) {
  struct Signal {
    const char* name;
    float scale;      // of the noise
    float oneSample;  // put at sample 3 unless 0
  };
  const float infinity = std::numeric_limits<float>::infinity();
  const Signal signals[] = {
      {"noise", 1, 0},
      {"faint noise, whose squared magnitudes are denormal", 1e-21f, 0},
      {"denormal samples", 1e-39f, 0},
      {"one sample NaN", 1, -std::numeric_limits<float>::quiet_NaN()},
      {"one sample infinite", 1, infinity},
      {"one sample infinite among faint noise", 1e-21f, -infinity},
  };
  for (const Signal& signal : signals) {
    for (std::size_t length = 4; length <= 16384; length *= 2) {
      std::vector<float> x = Noise(length, 3), window = Noise(length, 4);
      for (float& sample : x) sample *= signal.scale;
      if (signal.oneSample != 0) x[3] = signal.oneSample;
      RealFft fft(length);
      for (const std::vector<float>& weights : {std::vector<float>(), window}) {
        std::vector<std::complex<float>> spectrum(length / 2 + 1);
        fft.Forward(x, weights, spectrum);
        std::vector<float> expected(length / 2), got(length / 2);
        ScaledMagnitudes(spectrum, 0.3f, expected);
        fft.ScaledMagnitudes(x, weights, 0.3f, got);
        ASSERT_EQ(Bits(got), Bits(expected))
            << signal.name << ", " << length << (weights.empty() ? "" : ", windowed");
      }
    }
  }
}

// X_0 is the sum of the weighted samples, each half (even and odd ones) folded in two, then in
// two again, down to one value, and the halves added: the order of a radix-2 transform, which
// the scenes' beat levels are pinned to. Both outputs keep it to the bit at every length.
TEST(RealFft, TheLowestBinKeepsItsOrderOfSums) {
  auto folded = [](std::vector<float> values) {
    for (std::size_t size = values.size() / 2; size >= 1; size /= 2) {
      for (std::size_t n = 0; n < size; ++n) values[n] += values[n + size];
    }
    return values[0];
  };
  for (std::size_t length = 4; length <= 16384; length *= 2) {
    const std::vector<float> x = Noise(length, 5), window = Noise(length, 6);
    std::vector<float> even, odd;
    for (std::size_t n = 0; n < length; n += 2) {
      even.push_back(x[n] * window[n]);
      odd.push_back(x[n + 1] * window[n + 1]);
    }
    const float sum = folded(even) + folded(odd);
    RealFft fft(length);
    std::vector<std::complex<float>> spectrum(length / 2 + 1);
    fft.Forward(x, window, spectrum);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(spectrum[0].real()), std::bit_cast<std::uint32_t>(sum))
        << length << ": " << spectrum[0].real() << " vs " << sum;
    std::vector<float> bands(length / 2);
    fft.ScaledMagnitudes(x, window, 0.3f, bands);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(bands[0]),
              std::bit_cast<std::uint32_t>(ScaledMagnitude(sum, 0.0f, 0.3f)))
        << length << ": " << bands[0] << " vs " << ScaledMagnitude(sum, 0.0f, 0.3f);
  }
}

TEST(RealFft, RefusesLengthsAndSpansThatDoNotFit) {
  for (std::size_t length : {0u, 1u, 2u, 3u, 6u, 100u}) {
    EXPECT_THROW(RealFft{length}, std::invalid_argument) << length;
  }
  RealFft fft(8);
  std::vector<float> input(8);
  std::vector<std::complex<float>> spectrum(5), wrong(4);
  EXPECT_NO_THROW(fft.Forward(input, spectrum));
  EXPECT_THROW(fft.Forward(input, wrong), std::invalid_argument);
  EXPECT_THROW(fft.Forward(std::vector<float>(16), spectrum), std::invalid_argument);
  EXPECT_NO_THROW(fft.Forward(input, input, spectrum));
  EXPECT_THROW(fft.Forward(input, std::vector<float>(7), spectrum), std::invalid_argument);
  EXPECT_THROW(fft.Forward(input, input, wrong), std::invalid_argument);
  std::vector<float> bands(4), tooMany(5);
  EXPECT_NO_THROW(fft.ScaledMagnitudes(input, input, 1, bands));
  EXPECT_THROW(fft.ScaledMagnitudes(input, input, 1, tooMany), std::invalid_argument);
  EXPECT_THROW(fft.ScaledMagnitudes(input, std::vector<float>(9), 1, bands), std::invalid_argument);
}

}  // namespace
}  // namespace cs
