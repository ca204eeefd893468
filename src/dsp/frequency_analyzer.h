// The output spectrum: magnitudes of the frequency bands of one channel's latest samples.
//
// For N bands (a power of two from 64 to 8192) the analyser takes the latest 2N samples x[n],
// multiplies them by a periodic window w[n] of length 2N
//   rectangular: w[n] = 1
//   Hamming:     w[n] = 0.54 - 0.46 * cos(2*pi*n / 2N)
// runs a real FFT of length 2N and reports, lowest band first,
//   band[k] = 2.5 / (2N) * |X_k|,   k = 0 ... N-1,   X_k = sum_n w[n] x[n] e^(-2*pi*i*k*n / 2N)
// without any cap.
//
// The scale is the one the scenes' beat thresholds are tuned for: 100 * band[0] is about 0 for
// silence, up to about 135 for a full-scale bass tone (a constant full-scale signal gives
// exactly 2.5 * 0.54 = 1.35 with Hamming, 2.5 rectangular) and typically 5 to 50 for bass-heavy
// music at normal volume.
//
// Shared by every backend. Buffers for a band count are made on its first analysis; later
// analyses with that count allocate nothing.
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "base/audio_clip.h"

namespace cs {

class FrequencyAnalyzer {
 public:
  static constexpr std::size_t kMinBands = 64;
  static constexpr std::size_t kMaxBands = 8192;

  FrequencyAnalyzer();
  ~FrequencyAnalyzer();

  // Whether `bands` is a power of two from kMinBands to kMaxBands.
  static bool IsSupportedBandCount(std::size_t bands);

  // Fills `bands` from `samples`, the latest 2 * bands.size() samples of one channel, oldest
  // first. Raises std::invalid_argument for an unsupported band count or a sample count that
  // does not match it.
  void Analyze(std::span<const float> samples, std::span<float> bands, FftWindow window);

 private:
  struct Plan;
  Plan& PlanFor(std::size_t bands);

  // One plan per supported band count: 64, 128, ..., 8192.
  std::array<std::unique_ptr<Plan>, 8> plans_;
};

}  // namespace cs
