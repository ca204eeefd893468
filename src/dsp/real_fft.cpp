#include "dsp/real_fft.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "dsp/fft_stages.h"
#include "dsp/magnitudes.h"
#include "dsp/real_fft_neon.h"
#include "dsp/wide_vectors.h"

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

struct Complex {
  float re, im;
};

struct Butterfly {
  Complex e, o;
};

// One butterfly: e = a + b, o = (a - b) w.
inline Butterfly Butterfly2(Complex a, Complex b, Complex w) {
  const float dr = a.re - b.re, di = a.im - b.im;
  return {{a.re + b.re, a.im + b.im}, {dr * w.re - di * w.im, dr * w.im + di * w.re}};
}

// Two stages at once, strides s and 2s, on four inputs x_j a quarter of the transform apart:
// stage s pairs x_0 with x_2 (twiddle w1) and x_1 with x_3 (w2); stage 2s pairs the two sums and
// the two differences (w3). z_j is the result that belongs j s after z_0. Each value is computed
// by the same expressions as in two separate stages, so the results are the same to the bit.
struct Four {
  Complex z0, z1, z2, z3;
};
inline Four TwoStages(Complex x0, Complex x1, Complex x2, Complex x3, Complex w1, Complex w2,
                      Complex w3) {
  const Butterfly first = Butterfly2(x0, x2, w1);
  const Butterfly second = Butterfly2(x1, x3, w2);
  const Butterfly sums = Butterfly2(first.e, second.e, w3);
  const Butterfly differences = Butterfly2(first.o, second.o, w3);
  return {sums.e, differences.e, sums.o, differences.o};
}

// The first two stages (s = 1): runs of one, so vectorised across p < quarter.
CS_INLINE void FirstTwoStages(const float* __restrict xr, const float* __restrict xi,
                              float* __restrict zr, float* __restrict zi, std::size_t quarter,
                              const float* __restrict twr, const float* __restrict twi) {
  for (std::size_t p = 0; p < quarter; ++p) {
    const std::size_t b = p + quarter, c = b + quarter, d = c + quarter;
    const Four z = TwoStages({xr[p], xi[p]}, {xr[b], xi[b]}, {xr[c], xi[c]}, {xr[d], xi[d]},
                             {twr[p], twi[p]}, {twr[b], twi[b]}, {twr[2 * p], twi[2 * p]});
    zr[4 * p] = z.z0.re;
    zi[4 * p] = z.z0.im;
    zr[4 * p + 1] = z.z1.re;
    zi[4 * p + 1] = z.z1.im;
    zr[4 * p + 2] = z.z2.re;
    zi[4 * p + 2] = z.z2.im;
    zr[4 * p + 3] = z.z3.re;
    zi[4 * p + 3] = z.z3.im;
  }
}

// Two stages on one run, q < count, with its three twiddle factors: vectorised across q. Each
// result run is a parameter of its own, so that the compiler knows they do not overlap.
CS_INLINE void TwoStagesRun(const float* __restrict xr, const float* __restrict xi,
                            std::size_t quarter, float* __restrict z0r, float* __restrict z0i,
                            float* __restrict z1r, float* __restrict z1i, float* __restrict z2r,
                            float* __restrict z2i, float* __restrict z3r, float* __restrict z3i,
                            std::size_t count, Complex w1, Complex w2, Complex w3) {
  for (std::size_t q = 0; q < count; ++q) {
    const std::size_t b = q + quarter, c = b + quarter, d = c + quarter;
    const Four z =
        TwoStages({xr[q], xi[q]}, {xr[b], xi[b]}, {xr[c], xi[c]}, {xr[d], xi[d]}, w1, w2, w3);
    z0r[q] = z.z0.re;
    z0i[q] = z.z0.im;
    z1r[q] = z.z1.re;
    z1i[q] = z.z1.im;
    z2r[q] = z.z2.re;
    z2i[q] = z.z2.im;
    z3r[q] = z.z3.re;
    z3i[q] = z.z3.im;
  }
}

// One stage on one run of `count` with the twiddle factor w: e to z, o to z + count.
CS_INLINE void StageRun(const float* __restrict xr, const float* __restrict xi,
                        float* __restrict zr, float* __restrict zi, std::size_t count, Complex w) {
  float* __restrict or_ = zr + count;
  float* __restrict oi = zi + count;
  for (std::size_t q = 0; q < count; ++q) {
    const Butterfly b = Butterfly2({xr[q], xi[q]}, {xr[q + count], xi[q + count]}, w);
    zr[q] = b.e.re;
    zi[q] = b.e.im;
    or_[q] = b.o.re;
    oi[q] = b.o.im;
  }
}

}  // namespace

CS_INLINE std::pair<const float*, const float*> RealFft::Transform() {
  auto twiddle = [&](std::size_t j) { return Complex{twiddleRe_[j], twiddleIm_[j]}; };
  const std::size_t quarter = half_ / 4;
  const FftBuffers result = RunFftStages(
      half_, {re_.data(), im_.data()}, {workRe_.data(), workIm_.data()},
      [&](FftBuffers x, FftBuffers y) {
        FirstTwoStages(x.re, x.im, y.re, y.im, quarter, twiddleRe_.data(), twiddleIm_.data());
      },
      [&](FftBuffers x, FftBuffers z, auto count, std::size_t j1, std::size_t j2, std::size_t j3) {
        TwoStagesRun(x.re, x.im, quarter, z.re, z.im, z.re + count, z.im + count, z.re + 2 * count,
                     z.im + 2 * count, z.re + 3 * count, z.im + 3 * count, count, twiddle(j1),
                     twiddle(j2), twiddle(j3));
      },
      [&](FftBuffers x, FftBuffers y, std::size_t s) {
        StageRun(x.re, x.im, y.re, y.im, s, twiddle(0));
      });
  return {result.re, result.im};
}

CS_INLINE void RealFft::Load(std::span<const float> input, std::span<const float> window) {
  if (window.empty()) {
    for (std::size_t n = 0; n < half_; ++n) {
      re_[n] = input[2 * n];
      im_[n] = input[2 * n + 1];
    }
  } else {
    for (std::size_t n = 0; n < half_; ++n) {
      re_[n] = input[2 * n] * window[2 * n];
      im_[n] = input[2 * n + 1] * window[2 * n + 1];
    }
  }
}

template <class Bin, class Nyquist>
CS_INLINE void RealFft::Split(Bin bin, Nyquist nyquist) {
  const auto [zr, zi] = Transform();
  // X_k = E_k + w^k O_k, with E_k = (Z_k + conj Z_(N-k)) / 2 the transform of the even
  // samples and O_k = (Z_k - conj Z_(N-k)) / 2i that of the odd ones.
  bin(0, zr[0] + zi[0], 0.0f);
  for (std::size_t k = 1; k < half_; ++k) {
    const float ar = zr[k], ai = zi[k], br = zr[half_ - k], bi = -zi[half_ - k];
    const float er = 0.5f * (ar + br), ei = 0.5f * (ai + bi);
    const float orr = 0.5f * (ai - bi), oi = -0.5f * (ar - br);
    const float wr = splitRe_[k], wi = splitIm_[k];
    bin(k, er + orr * wr - oi * wi, ei + orr * wi + oi * wr);
  }
  nyquist(zr[0] - zi[0], 0.0f);
}

CS_WIDE_VECTORS void RealFft::Forward(std::span<const float> input,
                                      std::span<std::complex<float>> spectrum) {
  Forward(input, {}, spectrum);
}

CS_WIDE_VECTORS void RealFft::Forward(std::span<const float> input, std::span<const float> window,
                                      std::span<std::complex<float>> spectrum) {
  Check(input, window, spectrum.size(), half_ + 1);
  Load(input, window);
  Split(
      [spectrum](std::size_t k, float re, float im) {
        spectrum[k] = {re, im};
      },
      [spectrum, this](float re, float im) {
        spectrum[half_] = {re, im};
      });
}

CS_WIDE_VECTORS void RealFft::ScaledMagnitudes(std::span<const float> input,
                                               std::span<const float> window, float scale,
                                               std::span<float> bands) {
  Check(input, window, bands.size(), half_);
#ifdef CS_NEON_FFT
  if (neon::Usable(half_) &&
      neon::ScaledMagnitudes(
          {half_, twiddleRe_.data(), twiddleIm_.data(), splitRe_.data(), splitIm_.data(),
           re_.data(), im_.data(), workRe_.data(), workIm_.data()},
          input.data(), window.empty() ? nullptr : window.data(), scale, bands.data())) {
    return;
  }
#endif
  Load(input, window);
  Split([bands, scale](std::size_t k, float re,
                       float im) { bands[k] = ScaledMagnitude(re, im, scale); },
        [](float, float) {});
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
