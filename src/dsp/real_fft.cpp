#include "dsp/real_fft.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace cs {

RealFft::RealFft(std::size_t length)
    : half_(length / 2),
      re_(half_),
      im_(half_),
      workRe_(half_),
      workIm_(half_),
      twiddleRe_(half_ / 2),
      twiddleIm_(half_ / 2),
      splitRe_(half_ + 1),
      splitIm_(half_ + 1) {
  if (length < 4 || !std::has_single_bit(length)) {
    throw std::invalid_argument("a real FFT needs a power of two from 4 samples, not " +
                                std::to_string(length));
  }
  for (std::size_t j = 0; j < half_ / 2; ++j) {
    const double angle =
        -2 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(half_);
    twiddleRe_[j] = static_cast<float>(std::cos(angle));
    twiddleIm_[j] = static_cast<float>(std::sin(angle));
  }
  for (std::size_t k = 0; k <= half_; ++k) {
    const double angle = -std::numbers::pi * static_cast<double>(k) / static_cast<double>(half_);
    splitRe_[k] = static_cast<float>(std::cos(angle));
    splitIm_[k] = static_cast<float>(std::sin(angle));
  }
}

namespace {

// `count` butterflies of one stage on runs that do not overlap (so the loop vectorises):
// e = a + b, o = (a - b) w, with o right after e. A count known at compile time (the short
// runs of the early stages) lets the compiler vectorise across the run instead.
template <std::size_t kCount = 0>
void Butterflies(const float* __restrict ar, const float* __restrict ai, const float* __restrict br,
                 const float* __restrict bi, float* __restrict er, float* __restrict ei,
                 std::size_t count, float wr, float wi) {
  if constexpr (kCount > 0) count = kCount;
  float* __restrict or_ = er + count;
  float* __restrict oi = ei + count;
  for (std::size_t q = 0; q < count; ++q) {
    const float dr = ar[q] - br[q], di = ai[q] - bi[q];
    er[q] = ar[q] + br[q];
    ei[q] = ai[q] + bi[q];
    or_[q] = dr * wr - di * wi;
    oi[q] = dr * wi + di * wr;
  }
}

// The first stage (runs of one): e and o interleave.
void FirstStage(const float* __restrict xr, const float* __restrict xi, float* __restrict yr,
                float* __restrict yi, std::size_t m, const float* __restrict twiddleRe,
                const float* __restrict twiddleIm) {
  for (std::size_t p = 0; p < m; ++p) {
    const float ar = xr[p], ai = xi[p], br = xr[p + m], bi = xi[p + m];
    const float wr = twiddleRe[p], wi = twiddleIm[p];
    const float dr = ar - br, di = ai - bi;
    yr[2 * p] = ar + br;
    yi[2 * p] = ai + bi;
    yr[2 * p + 1] = dr * wr - di * wi;
    yi[2 * p + 1] = dr * wi + di * wr;
  }
}

}  // namespace

std::pair<const float*, const float*> RealFft::Transform() {
  float* xr = re_.data();
  float* xi = im_.data();
  float* yr = workRe_.data();
  float* yi = workIm_.data();
  // Stage with `stride` s: y[q + s(2p)] = a + b, y[q + s(2p + 1)] = (a - b) w^(p s), where
  // a = x[q + s p] and b = x[q + s (p + m)], for p < m = N / 2s and q < s.
  for (std::size_t stride = 1; stride < half_; stride *= 2) {
    const std::size_t m = half_ / (2 * stride);
    // The stage's butterflies, as runs of `stride` at once with one twiddle factor each.
    auto stage = [&](auto butterflies) {
      for (std::size_t p = 0; p < m; ++p) {
        butterflies(xr + stride * p, xi + stride * p, xr + stride * (p + m), xi + stride * (p + m),
                    yr + stride * 2 * p, yi + stride * 2 * p, stride, twiddleRe_[p * stride],
                    twiddleIm_[p * stride]);
      }
    };
    if (stride == 1) {
      FirstStage(xr, xi, yr, yi, m, twiddleRe_.data(), twiddleIm_.data());
    } else if (stride == 2) {
      stage(Butterflies<2>);
    } else if (stride == 4) {
      stage(Butterflies<4>);
    } else {
      stage(Butterflies<>);
    }
    std::swap(xr, yr);
    std::swap(xi, yi);
  }
  return {xr, xi};
}

void RealFft::Forward(std::span<const float> input, std::span<std::complex<float>> spectrum) {
  if (input.size() != length() || spectrum.size() != half_ + 1) {
    throw std::invalid_argument("a real FFT of " + std::to_string(length()) + " samples takes " +
                                std::to_string(length()) + " samples and gives " +
                                std::to_string(half_ + 1) + " values");
  }
  for (std::size_t n = 0; n < half_; ++n) {
    re_[n] = input[2 * n];
    im_[n] = input[2 * n + 1];
  }
  const auto [zr, zi] = Transform();
  // X_k = E_k + w^k O_k, with E_k = (Z_k + conj Z_(N-k)) / 2 the transform of the even
  // samples and O_k = (Z_k - conj Z_(N-k)) / 2i that of the odd ones.
  spectrum[0] = {zr[0] + zi[0], 0};
  spectrum[half_] = {zr[0] - zi[0], 0};
  for (std::size_t k = 1; k < half_; ++k) {
    const float ar = zr[k], ai = zi[k], br = zr[half_ - k], bi = -zi[half_ - k];
    const float er = 0.5f * (ar + br), ei = 0.5f * (ai + bi);
    const float orr = 0.5f * (ai - bi), oi = -0.5f * (ar - br);
    const float wr = splitRe_[k], wi = splitIm_[k];
    spectrum[k] = {er + orr * wr - oi * wi, ei + orr * wi + oi * wr};
  }
}

}  // namespace cs
