// The output spectrum's magnitudes: bands[k] = scale * |spectrum[k]|, computed as the square
// root of the squared magnitude (std::abs on a complex goes through the much slower hypot).
#pragma once

#include <complex>
#include <span>

namespace cs {

// Fills every band from the spectrum value of the same index; `spectrum` holds at least
// bands.size() values.
void ScaledMagnitudes(std::span<const std::complex<float>> spectrum, float scale,
                      std::span<float> bands);

}  // namespace cs
