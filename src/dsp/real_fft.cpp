/*
 * Computes the spectrum of 2N real samples through one complex transform of length N. The
 * constructor makes the twiddle tables; each call then checks the span sizes, loads the samples
 * with their weights into the member buffers, transforms them and splits the real spectrum off the
 * result. Forward hands out complex values, while ScaledMagnitudes goes through Powers and takes
 * the roots afterwards. The calls share the member buffers, so one RealFft must not run two of
 * them at the same time.
 */
#include "dsp/real_fft.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "dsp/fft_kernels.h"
#include "dsp/fft_lanes.h"
#include "dsp/real_fft_neon.h"
#include "dsp/wide_vectors.h"

namespace cs {

namespace {

// w^j for w = e^(-2 pi i / n), rounded from double.
fft::Cx<float> Twiddle(std::size_t j, std::size_t n) {
  // Working in double leaves a single rounding to float at the end. For j = 1, n = 4 the angle is
  // -pi/2 and the result is -i, with a real part of about 6e-17 rather than exactly 0.
  const double angle = -2 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(n);
  return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

// The stages' twiddle factors in the order the kernels read them (dsp/fft_kernels.h).
std::vector<float> StageTwiddles(std::size_t n) {
  std::vector<float> table;
  const std::size_t quarter = n / 4;
  // One pass for each radix-4 stage, with s = 1, 4, 16 and so on. For n = 32 these are s = 1 and s
  // = 4; the factor of 2 that remains gets no entries here. Below n = 4 the table stays empty.
  for (std::size_t s = 1; 4 * s <= n; s *= 4) {
    // At small strides the table holds a factor for every i, all real parts before all imaginary
    // ones, so that several neighbours can be loaded at once. With s = 4, i = 0 to 3 use exponent
    // 0 and i = 4 to 7 use 4j.
    if (s < kElementTwiddles) {
      for (std::size_t j = 1; j <= 3; ++j) {
        for (std::size_t i = 0; i < quarter; ++i) table.push_back(Twiddle(j * (i / s) * s, n).re);
        for (std::size_t i = 0; i < quarter; ++i) table.push_back(Twiddle(j * (i / s) * s, n).im);
      }
    } else {
      // At larger strides s neighbours share their factors, so each group p stores just three
      // complex values, six floats in a row.
      for (std::size_t p = 0; p < quarter / s; ++p) {
        for (std::size_t j = 1; j <= 3; ++j) {
          const fft::Cx<float> w = Twiddle(j * p * s, n);
          table.push_back(w.re);
          table.push_back(w.im);
        }
      }
    }
  }
  return table;
}

}  // namespace

// Every other initialiser reads half_, so it must stay the first member declared. The tables are
// made before the body checks the length, so StageTwiddles has to cope with any value; for lengths
// below 8 its loop does not run.
RealFft::RealFft(std::size_t length)
    : half_(length / 2),
      re_(half_ + 1),
      im_(half_ + 1),
      workRe_(half_ + 1),
      workIm_(half_ + 1),
      power_(half_ + 1),
      stages_(StageTwiddles(half_)),
      splitRe_(half_ / 2 + 1),
      splitIm_(half_ / 2 + 1) {
  if (length < 4 || !std::has_single_bit(length)) {
    throw std::invalid_argument("a real FFT needs a power of two from 4 samples, not " +
                                std::to_string(length));
  }
  // Split delivers bins k and N - k together, so factors up to N / 2 are enough. For 8 samples N
  // is 4 and k = 0, 1, 2 give the angles 0, -pi/4 and -pi/2.
  for (std::size_t k = 0; k <= half_ / 2; ++k) {
    const fft::Cx<float> w = Twiddle(k, 2 * half_);
    splitRe_[k] = w.re;
    splitIm_[k] = w.im;
  }
}

template <class Run>
CS_INLINE void RealFft::WithLanes(Run run) {
#ifdef CS_WIDE_FFT
  // The quarter of half_ that a radix-4 stage steps through must fill at least one vector; eight
  // lanes therefore need half_ of 32.
  if (half_ >= 4 * WideLanes::kLanes) return run(WideLanes());
#endif
  run(ScalarLanes());
}

CS_WIDE_VECTORS void RealFft::Forward(std::span<const float> input,
                                      std::span<std::complex<float>> spectrum) {
  Forward(input, {}, spectrum);
}

CS_WIDE_VECTORS void RealFft::Forward(std::span<const float> input, std::span<const float> window,
                                      std::span<std::complex<float>> spectrum) {
  Check(input, window, spectrum.size(), half_ + 1);
  const FftTables tables{half_, stages_.data(), splitRe_.data(), splitIm_.data()};
  WithLanes([&](auto lanes) CS_INLINE_LAMBDA {
    using L = decltype(lanes);
    const FftBuffers x{re_.data(), im_.data()}, y{workRe_.data(), workIm_.data()};
    // The loader takes null as "no window"; the data pointer of an empty span need not be null.
    fft::LoadSamples<L>(half_, input.data(), window.empty() ? nullptr : window.data(), x);
    fft::Split<L>(
        tables, fft::Transform<L>(tables, x, y),
        [&](std::size_t k0, fft::Cx<typename L::V> low, fft::Cx<typename L::V> high)
            CS_INLINE_LAMBDA {
              // Lanes hold real and imaginary parts apart while std::complex interleaves them,
              // hence the detour through an array. The low lanes run upwards and the high ones
              // downwards: with half_ = 32, k0 = 1 and eight lanes they fill bins 1 to 8 and 31
              // down to 24.
              float values[4][L::kLanes];
              L::Store(values[0], low.re);
              L::Store(values[1], low.im);
              L::Store(values[2], high.re);
              L::Store(values[3], high.im);
              for (std::size_t l = 0; l < L::kLanes; ++l) {
                spectrum[k0 + l] = {values[0][l], values[1][l]};
                spectrum[half_ - k0 - l] = {values[2][l], values[3][l]};
              }
            },
        [&](std::size_t k, float re, float im) CS_INLINE_LAMBDA {
          spectrum[k] = {re, im};
        });
  });
}

CS_INLINE void RealFft::Powers(const float* input, const float* window) {
  const FftTables tables{half_, stages_.data(), splitRe_.data(), splitIm_.data()};
  const FftBuffers x{re_.data(), im_.data()}, y{workRe_.data(), workIm_.data()};
#ifdef CS_NEON_FFT
  // When the NEON path gives up, the code below loads the samples again and rewrites power_, so
  // nothing of the attempt is kept.
  if (neon::Usable(half_) && neon::Powers(tables, x, y, input, window, power_.data())) return;
#endif
  WithLanes([&](auto lanes) CS_INLINE_LAMBDA {
    using L = decltype(lanes);
    fft::LoadSamples<L>(half_, input, window, x);
    fft::Powers<L>(tables, fft::Transform<L>(tables, x, y), power_.data());
  });
}

CS_WIDE_VECTORS void RealFft::ScaledMagnitudes(std::span<const float> input,
                                               std::span<const float> window, float scale,
                                               std::span<float> bands) {
  // Powers gets bare pointers without lengths, so the sizes must be checked first. The bin at N,
  // which Forward includes, is not among the bands.
  Check(input, window, bands.size(), half_);
  Powers(input.data(), window.empty() ? nullptr : window.data());
  for (std::size_t k = 0; k < half_; ++k) bands[k] = scale * std::sqrt(power_[k]);
}

void RealFft::Check(std::span<const float> input, std::span<const float> window, std::size_t values,
                    std::size_t expected) const {
  if (input.size() != length() || values != expected) {
    throw std::invalid_argument("a real FFT of " + std::to_string(length()) + " samples takes " +
                                std::to_string(length()) + " samples and gives " +
                                std::to_string(expected) + " values");
  }
  if (!window.empty() && window.size() != length()) {
    throw std::invalid_argument("a real FFT of " + std::to_string(length()) +
                                " samples takes a window of as many, not " +
                                std::to_string(window.size()));
  }
}

}  // namespace cs
