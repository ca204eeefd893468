// The lane types the real FFT's kernels (dsp/fft_kernels.h) run on: one float, and on x86-64
// eight floats as a GCC vector (in a CS_WIDE_VECTORS function, one AVX register or two SSE
// ones). The NEON lanes are in dsp/real_fft_neon.cpp.
//
// A lane type L has a value type L::V with +, - and * (per lane, as on floats), and
//   L::kLanes                        the number of floats in a V;
//   L::Load(p), L::Store(p, v)       kLanes floats from or to p (any alignment);
//   L::Splat(x)                      x in every lane;
//   L::Reverse(v)                    the lanes in reverse order;
//   L::LoadPairs(p, even, odd)       the 2 kLanes floats at p, split into even and odd ones;
//   L::StoreBlocks<s>(out, y0..y3)   for s < kLanes: each run of s lanes of y0, y1, y2 and y3
//                                    in turn, 4 kLanes floats from out.
#pragma once

#include <cstddef>
#include <cstring>

#include "dsp/wide_vectors.h"

namespace cs {

struct ScalarLanes {
  using V = float;
  static constexpr std::size_t kLanes = 1;
  static V Load(const float* p) { return *p; }
  static void Store(float* p, V v) { *p = v; }
  static V Splat(float x) { return x; }
  static V Reverse(V v) { return v; }
  static void LoadPairs(const float* p, V& even, V& odd) {
    even = p[0];
    odd = p[1];
  }
};

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CS_WIDE_FFT 1

struct WideLanes {
  using V = float __attribute__((vector_size(32)));
  using Mask = int __attribute__((vector_size(32)));
  static constexpr std::size_t kLanes = 8;
  CS_INLINE static V Load(const float* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  CS_INLINE static void Store(float* p, V v) { std::memcpy(p, &v, sizeof v); }
  CS_INLINE static V Splat(float x) { return V{} + x; }
  CS_INLINE static V Reverse(V v) { return __builtin_shuffle(v, Mask{7, 6, 5, 4, 3, 2, 1, 0}); }
  CS_INLINE static void LoadPairs(const float* p, V& even, V& odd) {
    const V a = Load(p), b = Load(p + kLanes);
    even = __builtin_shuffle(a, b, Mask{0, 2, 4, 6, 8, 10, 12, 14});
    odd = __builtin_shuffle(a, b, Mask{1, 3, 5, 7, 9, 11, 13, 15});
  }
  template <std::size_t s>
  CS_INLINE static void StoreBlocks(float* out, V y0, V y1, V y2, V y3) {
    if constexpr (s == 1) {
      // Lane-wise zips of (y0, y2) and (y1, y3), then of the two.
      const Mask low{0, 8, 1, 9, 2, 10, 3, 11}, high{4, 12, 5, 13, 6, 14, 7, 15};
      const V a0 = __builtin_shuffle(y0, y2, low), a1 = __builtin_shuffle(y0, y2, high);
      const V b0 = __builtin_shuffle(y1, y3, low), b1 = __builtin_shuffle(y1, y3, high);
      Store(out, __builtin_shuffle(a0, b0, low));
      Store(out + 8, __builtin_shuffle(a0, b0, high));
      Store(out + 16, __builtin_shuffle(a1, b1, low));
      Store(out + 24, __builtin_shuffle(a1, b1, high));
    } else {
      static_assert(s == 4);
      const Mask low{0, 1, 2, 3, 8, 9, 10, 11}, high{4, 5, 6, 7, 12, 13, 14, 15};
      Store(out, __builtin_shuffle(y0, y1, low));
      Store(out + 8, __builtin_shuffle(y2, y3, low));
      Store(out + 16, __builtin_shuffle(y0, y1, high));
      Store(out + 24, __builtin_shuffle(y2, y3, high));
    }
  }
};

#endif

}  // namespace cs
