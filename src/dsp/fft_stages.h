// The order of the real FFT's complex stages (dsp/real_fft.h), shared by its scalar and NEON
// versions so that both compute every value the same way.
//
// Stage with stride s: y[q + s(2p)] = a + b, y[q + s(2p + 1)] = (a - b) w^(p s), where
// a = x[q + s p] and b = x[q + s (p + m)], for p < m = N / 2s and q < s. Stages are taken two at
// a time (s = 1, 4, 16, ...), which halves the passes over memory; an odd last stage (s = N / 2)
// runs alone.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "dsp/wide_vectors.h"

namespace cs {

// A complex buffer as separate real and imaginary arrays.
struct FftBuffers {
  float *re, *im;
};

// Runs the stages of the transform of length n on x, with y as the other buffer, and returns the
// buffer that holds the result. w^j is the twiddle factor e^(-2 pi i j / n).
//   firstTwo(x, y): stages 1 and 2 (s = 1) of the whole transform;
//   twoRun(x', y', s, j1, j2, j3): stages s and 4s (s = 4, 16, ...) on one run, reading x' = x + s
//   p
//     and writing s values at each of y' = y + 4 s p, y' + s, y' + 2s and y' + 3s, with w^j1
//     pairing its first and third quarters, w^j2 its second and fourth, w^j3 the second stage;
//     s comes as a std::integral_constant where it is 4;
//   last(x, y, s): the odd last stage, whose twiddle factor is w^0.
template <class FirstTwo, class TwoRun, class Last>
CS_INLINE FftBuffers RunFftStages(std::size_t n, FftBuffers x, FftBuffers y, FirstTwo firstTwo,
                                  TwoRun twoRun, Last last) {
  const std::size_t quarter = n / 4;
  std::size_t s = 1;
  for (; 4 * s <= n; s *= 4) {
    if (s == 1) {
      firstTwo(x, y);
    } else {
      const std::size_t m = quarter / s;  // p < m: stage s's butterflies of the first half
      auto runs = [&](auto count) {
        for (std::size_t p = 0; p < m; ++p) {
          twoRun(FftBuffers{x.re + s * p, x.im + s * p},
                 FftBuffers{y.re + 4 * s * p, y.im + 4 * s * p}, count, p * s, (p + m) * s,
                 2 * p * s);
        }
      };
      // Runs of 4 (the costly case: many short runs) get their length as a constant.
      s == 4 ? runs(std::integral_constant<std::size_t, 4>()) : runs(s);
    }
    std::swap(x, y);
  }
  if (s < n) {
    last(x, y, s);
    std::swap(x, y);
  }
  return x;
}

}  // namespace cs
