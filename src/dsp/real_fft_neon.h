// The real FFT's magnitude path (dsp/real_fft.h) in ARM NEON, for 32-bit ARM with hard float,
// where NEON is not part of the baseline and is picked when the program starts where the
// processor has it.
//
// The same operations in the same order as the scalar path (no fused multiply-add), so the same
// results, with two exceptions NEON has and the scalar path does not: it flushes denormal
// values to zero and gives the default NaN for any NaN. A result either could touch is not
// given: the functions say so, and the caller then takes the scalar path.
#pragma once

#if defined(__arm__) && defined(__ARM_PCS_VFP)
#define CS_NEON_FFT 1

#include <cstddef>

namespace cs::neon {

// The tables and buffers of one RealFft (see there) of half_ = half.
struct FftData {
  std::size_t half;
  const float *twiddleRe, *twiddleIm, *splitRe, *splitIm;
  float *re, *im, *workRe, *workIm;
};

// Whether this processor has NEON and the transform is long enough (32 samples and more) for
// its four lanes.
bool Usable(std::size_t half);

// bands[k] = scale * |X_k| for k < half, as RealFft::ScaledMagnitudes; `window` is null or holds
// 2 * half weights. Returns false, with `bands` undefined, where the result could differ from
// the scalar path's: a NaN in the input, or a denormal value or an invalid operation met.
bool ScaledMagnitudes(const FftData& data, const float* input, const float* window, float scale,
                      float* bands);

}  // namespace cs::neon

#endif
