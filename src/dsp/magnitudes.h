// The output spectrum's magnitudes: scale * |X|, computed as the square root of the squared
// magnitude (std::abs on a complex goes through the much slower hypot).
#pragma once

#include <cmath>
#include <complex>
#include <span>

namespace cs {

// scale * |(re, im)|. Vectorised only where the caller's file is built without errno for math
// functions (-fno-math-errno), as this library's are.
inline float ScaledMagnitude(float re, float im, float scale) {
  return scale * std::sqrt(re * re + im * im);
}

// Fills every band from the spectrum value of the same index; `spectrum` holds at least
// bands.size() values.
void ScaledMagnitudes(std::span<const std::complex<float>> spectrum, float scale,
                      std::span<float> bands);

}  // namespace cs
