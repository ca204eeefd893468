// The real FFT's magnitude path (dsp/real_fft.h) on NEON's four lanes, for 32-bit ARM with
// hard float, where NEON is not part of the baseline and is picked when the program starts where
// the processor has it.
//
// The scalar path's kernels (dsp/fft_kernels.h) on NEON lanes (no fused multiply-add), so the
// same results, with two exceptions NEON has and the scalar path does not: it flushes denormal
// values to zero and gives the default NaN for any NaN. A result either could touch is not
// given: the functions say so, and the caller then takes the scalar path.
#pragma once

#if defined(__arm__) && defined(__ARM_PCS_VFP)
#define CS_NEON_FFT 1

#include <cstddef>

#include "dsp/fft_kernels.h"

namespace cs::neon {

// Whether this processor has NEON and the transform is long enough (32 samples and more) for
// its four lanes.
bool Usable(std::size_t half);

// RealFft's squared magnitudes (power[k] = |X_k|^2, k < half) of the input weighted by the
// window (none when null), on the tables and buffers x and y of that RealFft. Returns false,
// with `power` undefined, where the result could differ from the scalar path's: a NaN in the
// input, or a denormal value or an invalid operation met.
bool Powers(const FftTables& tables, FftBuffers x, FftBuffers y, const float* input,
            const float* window, float* power);

}  // namespace cs::neon

#endif
