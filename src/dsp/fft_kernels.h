// The real FFT's steps (dsp/real_fft.h) on any lane type (dsp/fft_lanes.h), shared by its
// scalar, x86 and NEON versions: each value is made by the same expressions on every lane
// type, so all give the same results to the bit.
//
// The complex transform of length N is a radix-4 Stockham one (self-sorting, no bit reversal),
// with a last radix-2 stage where N is not a power of 4. The stage of stride s (s = 1, 4, 16,
// ...) takes, for p < m = N / 4s and q < s, a_j = x[q + s (p + j m)] and gives
//   y[q + s (4p + j)] = w^(j p s) sum_k a_k (-i)^(jk),   j < 4, w = e^(-2 pi i / N);
// the radix-2 stage y[q] = x[q] + x[q + N/2], y[q + N/2] = x[q] - x[q + N/2]. X_0's sums
// come in the order of a radix-2 transform: (a_0 + a_2) + (a_1 + a_3).
//
// The stages' twiddle factors come in the order the loops read them, stage after stage: for a
// stage of stride s < kElementTwiddles, six runs of N / 4 floats (re and im of w^(j p s) for
// j = 1, 2, 3, one value per element q + s p); from s = kElementTwiddles on, six floats per p
// (re and im for j = 1, 2, 3).
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "dsp/wide_vectors.h"

namespace cs {

// Stages with a shorter stride than the widest lane type have a twiddle factor per element.
inline constexpr std::size_t kElementTwiddles = 8;

// A complex buffer as separate real and imaginary arrays.
struct FftBuffers {
  float *re, *im;
};

// The tables of a transform of length half (see above), and the split's factors
// e^(-pi i k / half) for k <= half / 2.
struct FftTables {
  std::size_t half;
  const float *stages, *splitRe, *splitIm;
};

namespace fft {

template <class V>
struct Cx {
  V re, im;
};

template <class V>
CS_INLINE Cx<V> Times(Cx<V> a, Cx<V> w) {
  return {a.re * w.re - a.im * w.im, a.re * w.im + a.im * w.re};
}

// The four results of one radix-4 butterfly, before their twiddle factors (y0 needs none).
template <class V>
struct Radix4 {
  Cx<V> y0, y1, y2, y3;
};
template <class V>
CS_INLINE Radix4<V> Butterfly(Cx<V> a0, Cx<V> a1, Cx<V> a2, Cx<V> a3) {
  const Cx<V> t0{a0.re + a2.re, a0.im + a2.im}, t1{a0.re - a2.re, a0.im - a2.im};
  const Cx<V> t2{a1.re + a3.re, a1.im + a3.im}, t3{a1.re - a3.re, a1.im - a3.im};
  return {{t0.re + t2.re, t0.im + t2.im},
          {t1.re + t3.im, t1.im - t3.re},
          {t0.re - t2.re, t0.im - t2.im},
          {t1.re - t3.im, t1.im + t3.re}};
}

template <class L>
CS_INLINE Cx<typename L::V> LoadCx(FftBuffers x, std::size_t i) {
  return {L::Load(x.re + i), L::Load(x.im + i)};
}
template <class L>
CS_INLINE void StoreCx(FftBuffers y, std::size_t i, Cx<typename L::V> z) {
  L::Store(y.re + i, z.re);
  L::Store(y.im + i, z.im);
}

// Whether the lanes of a stage of stride s span several p: s is a constant below kLanes.
template <class L, class Stride>
constexpr bool SpansRuns() {
  if constexpr (std::is_integral_v<Stride>) {
    return false;
  } else {
    return Stride::value < L::kLanes;
  }
}

// The results of element i of a stage whose twiddle factors t are per element.
template <class L>
CS_INLINE Radix4<typename L::V> ElementButterfly(FftBuffers x, std::size_t i, std::size_t quarter,
                                                 const float* t) {
  const Radix4<typename L::V> r =
      Butterfly(LoadCx<L>(x, i), LoadCx<L>(x, i + quarter), LoadCx<L>(x, i + 2 * quarter),
                LoadCx<L>(x, i + 3 * quarter));
  return {r.y0, Times(r.y1, {L::Load(t + i), L::Load(t + quarter + i)}),
          Times(r.y2, {L::Load(t + 2 * quarter + i), L::Load(t + 3 * quarter + i)}),
          Times(r.y3, {L::Load(t + 4 * quarter + i), L::Load(t + 5 * quarter + i)})};
}

// A stage of stride s < kElementTwiddles, s a std::integral_constant where the lanes span
// several p; returns its twiddle factors' end.
template <class L, class Stride>
CS_INLINE const float* ElementStage(std::size_t n, Stride s, FftBuffers x, FftBuffers y,
                                    const float* t) {
  const std::size_t quarter = n / 4;
  if constexpr (SpansRuns<L, Stride>()) {
    for (std::size_t i = 0; i < quarter; i += L::kLanes) {
      const auto r = ElementButterfly<L>(x, i, quarter, t);
      L::template StoreBlocks<Stride::value>(y.re + 4 * i, r.y0.re, r.y1.re, r.y2.re, r.y3.re);
      L::template StoreBlocks<Stride::value>(y.im + 4 * i, r.y0.im, r.y1.im, r.y2.im, r.y3.im);
    }
  } else {
    const std::size_t stride = s;
    for (std::size_t p = 0; p < quarter / stride; ++p) {
      const FftBuffers out{y.re + 4 * stride * p, y.im + 4 * stride * p};
      for (std::size_t q = 0; q < stride; q += L::kLanes) {
        const auto r = ElementButterfly<L>(x, stride * p + q, quarter, t);
        StoreCx<L>(out, q, r.y0);
        StoreCx<L>(out, q + stride, r.y1);
        StoreCx<L>(out, q + 2 * stride, r.y2);
        StoreCx<L>(out, q + 3 * stride, r.y3);
      }
    }
  }
  return t + 6 * quarter;
}

// A stage of stride s >= kElementTwiddles; returns its twiddle factors' end.
template <class L>
CS_INLINE const float* RunStage(std::size_t n, std::size_t s, FftBuffers x, FftBuffers y,
                                const float* t) {
  using V = typename L::V;
  const std::size_t quarter = n / 4, m = quarter / s;
  for (std::size_t p = 0; p < m; ++p, t += 6) {
    const Cx<V> w1{L::Splat(t[0]), L::Splat(t[1])}, w2{L::Splat(t[2]), L::Splat(t[3])},
        w3{L::Splat(t[4]), L::Splat(t[5])};
    const FftBuffers in{x.re + s * p, x.im + s * p}, out{y.re + 4 * s * p, y.im + 4 * s * p};
    for (std::size_t q = 0; q < s; q += L::kLanes) {
      const Radix4<V> r = Butterfly(LoadCx<L>(in, q), LoadCx<L>(in, q + quarter),
                                    LoadCx<L>(in, q + 2 * quarter), LoadCx<L>(in, q + 3 * quarter));
      StoreCx<L>(out, q, r.y0);
      StoreCx<L>(out, q + s, Times(r.y1, w1));
      StoreCx<L>(out, q + 2 * s, Times(r.y2, w2));
      StoreCx<L>(out, q + 3 * s, Times(r.y3, w3));
    }
  }
  return t;
}

// The complex transform of x (length tables.half, kLanes <= half / 4), with y as the other
// buffer; returns the buffer that holds the result.
template <class L>
CS_INLINE FftBuffers Transform(const FftTables& tables, FftBuffers x, FftBuffers y) {
  const std::size_t n = tables.half;
  const float* t = tables.stages;
  std::size_t s = 1;
  for (; 4 * s <= n; s *= 4) {
    if (s < kElementTwiddles) {
      if constexpr (L::kLanes == 1) {
        t = ElementStage<L>(n, s, x, y, t);  // one version for both strides
      } else if (s == 1) {
        t = ElementStage<L>(n, std::integral_constant<std::size_t, 1>(), x, y, t);
      } else {
        t = ElementStage<L>(n, std::integral_constant<std::size_t, 4>(), x, y, t);
      }
    } else {
      t = RunStage<L>(n, s, x, y, t);
    }
    std::swap(x, y);
  }
  if (s < n) {
    for (std::size_t q = 0; q < s; q += L::kLanes) {
      const Cx<typename L::V> a = LoadCx<L>(x, q), b = LoadCx<L>(x, q + s);
      StoreCx<L>(y, q, {a.re + b.re, a.im + b.im});
      StoreCx<L>(y, q + s, {a.re - b.re, a.im - b.im});
    }
    std::swap(x, y);
  }
  return x;
}

// Takes the 2 half samples, weighted unless `window` is null, as half complex ones into x.
template <class L>
CS_INLINE void LoadSamples(std::size_t half, const float* input, const float* window,
                           FftBuffers x) {
  constexpr std::size_t lanes = L::kLanes;
  for (std::size_t n = 0; n < half; n += lanes) {
    typename L::V even, odd;
    if (window) {
      // Weighted in the samples' order, then split: one split instead of two.
      float weighted[2 * lanes];
      L::Store(weighted, L::Load(input + 2 * n) * L::Load(window + 2 * n));
      L::Store(weighted + lanes, L::Load(input + 2 * n + lanes) * L::Load(window + 2 * n + lanes));
      L::LoadPairs(weighted, even, odd);
    } else {
      L::LoadPairs(input + 2 * n, even, odd);
    }
    L::Store(x.re + n, even);
    L::Store(x.im + n, odd);
  }
}

// X_k and X_(N-k) of the real samples from the transform Z (N = half) of their complex pairs:
// with E = (Z_k + conj Z_(N-k)) / 2, O = (Z_k - conj Z_(N-k)) / 2i and P = e^(-pi i k / N) O,
// X_k = E + P and X_(N-k) = conj(E - P).
template <class V>
CS_INLINE void SplitPair(Cx<V> a, Cx<V> b, Cx<V> w, Cx<V>& low, Cx<V>& high) {
  const V er = 0.5f * (a.re + b.re), ei = 0.5f * (a.im - b.im);
  const V orr = 0.5f * (a.im + b.im), oi = -0.5f * (a.re - b.re);
  const Cx<V> p = Times(Cx<V>{orr, oi}, w);
  low = {er + p.re, ei + p.im};
  high = {er - p.re, p.im - ei};
}

// Splits the half spectrum of the real samples off z, the transform's result, whose buffers
// hold half + 1 values (z[half] is overwritten). For k0 = 0, kLanes, ... < half / 2,
// lanes(k0, low, high) receives X_(k0 + l) in lane l of low and X_(half - k0 - l) in lane l of
// high; then one(k, re, im) receives X_(half / 2), X_0 and X_half, which replace what the lanes
// gave for the last two.
template <class L, class Lanes, class One>
CS_INLINE void Split(const FftTables& tables, FftBuffers z, Lanes lanes, One one) {
  using V = typename L::V;
  const std::size_t n = tables.half;
  z.re[n] = z.re[0];
  z.im[n] = z.im[0];
  for (std::size_t k0 = 0; k0 < n / 2; k0 += L::kLanes) {
    const std::size_t mirror = n - k0 - (L::kLanes - 1);
    Cx<V> low, high;
    SplitPair<V>(LoadCx<L>(z, k0),
                 {L::Reverse(L::Load(z.re + mirror)), L::Reverse(L::Load(z.im + mirror))},
                 {L::Load(tables.splitRe + k0), L::Load(tables.splitIm + k0)}, low, high);
    lanes(k0, low, high);
  }
  const std::size_t middle = n / 2;
  const Cx<float> zm{z.re[middle], z.im[middle]};
  Cx<float> x, unused;
  SplitPair<float>(zm, zm, {tables.splitRe[middle], tables.splitIm[middle]}, x, unused);
  one(middle, x.re, x.im);
  one(0, z.re[0] + z.im[0], 0.0f);
  one(n, z.re[0] - z.im[0], 0.0f);
}

// power[k] = |X_k|^2 for k < half from the transform's result z (see Split); power holds
// half + 1 values.
template <class L>
CS_INLINE void Powers(const FftTables& tables, FftBuffers z, float* power) {
  using V = typename L::V;
  const std::size_t n = tables.half;
  Split<L>(
      tables, z,
      [&](std::size_t k0, Cx<V> low, Cx<V> high) CS_INLINE_LAMBDA {
        L::Store(power + k0, low.re * low.re + low.im * low.im);
        L::Store(power + n - k0 - (L::kLanes - 1),
                 L::Reverse(high.re * high.re + high.im * high.im));
      },
      [&](std::size_t k, float re, float im) CS_INLINE_LAMBDA { power[k] = re * re + im * im; });
}

}  // namespace fft
}  // namespace cs
