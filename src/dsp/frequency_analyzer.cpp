/*
 * Turns a block of real samples into a magnitude spectrum with half as many bands as samples.
 * Analyze checks both sizes, fetches the tables for that band count, then has the FFT weight,
 * transform and scale in one call. Tables are built on the first request for a size and reused
 * afterwards, so only that first call pays for them.
 */
#include "dsp/frequency_analyzer.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "dsp/real_fft.h"

namespace cs {

// The tables and buffers of one band count N: the Hamming window and the FFT of 2N samples.
struct FrequencyAnalyzer::Plan {
  explicit Plan(std::size_t bands) : hamming(2 * bands), fft(2 * bands) {
    const double length = static_cast<double>(2 * bands);
    // Dividing by the full length, not length - 1, makes the window periodic: it starts at 0.08
    // and peaks at exactly 1 for n = bands.
    for (std::size_t n = 0; n < hamming.size(); ++n) {
      hamming[n] = static_cast<float>(
          0.54 - 0.46 * std::cos(2.0 * std::numbers::pi * static_cast<double>(n) / length));
    }
  }
  std::vector<float> hamming;
  RealFft fft;
};

FrequencyAnalyzer::FrequencyAnalyzer() = default;
FrequencyAnalyzer::~FrequencyAnalyzer() = default;

bool FrequencyAnalyzer::IsSupportedBandCount(std::size_t bands) {
  // A power of two has one bit set (std::has_single_bit would be a library call here).
  return bands >= kMinBands && bands <= kMaxBands && (bands & (bands - 1)) == 0;
}

FrequencyAnalyzer::Plan& FrequencyAnalyzer::PlanFor(std::size_t bands) {
  // The exponent picks the slot: with a minimum of 64, 1024 bands give 10 - 6 = 4. Needs a
  // supported count.
  auto& plan = plans_[std::countr_zero(bands) - std::countr_zero(kMinBands)];
  if (!plan) plan = std::make_unique<Plan>(bands);
  return *plan;
}

void FrequencyAnalyzer::Analyze(std::span<const float> samples, std::span<float> bands,
                                FftWindow window) {
  if (!IsSupportedBandCount(bands.size())) {
    throw std::invalid_argument("the spectrum needs a power of two from 64 to 8192 bands, not " +
                                std::to_string(bands.size()));
  }
  if (samples.size() != 2 * bands.size()) {
    throw std::invalid_argument("the spectrum of " + std::to_string(bands.size()) +
                                " bands needs " + std::to_string(2 * bands.size()) +
                                " samples, not " + std::to_string(samples.size()));
  }
  Plan& plan = PlanFor(bands.size());
  const std::span<const float> weights = window == FftWindow::Hamming
                                             ? std::span<const float>(plan.hamming)
                                             : std::span<const float>();
  plan.fft.ScaledMagnitudes(samples, weights, 2.5f / static_cast<float>(samples.size()), bands);
}

}  // namespace cs
