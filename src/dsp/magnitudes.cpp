#include "dsp/magnitudes.h"

#include "dsp/wide_vectors.h"

namespace cs {

// The library is built without errno for math functions, so this loop is vectorised.
CS_WIDE_VECTORS void ScaledMagnitudes(std::span<const std::complex<float>> spectrum, float scale,
                                      std::span<float> bands) {
  for (std::size_t k = 0; k < bands.size(); ++k) {
    bands[k] = ScaledMagnitude(spectrum[k].real(), spectrum[k].imag(), scale);
  }
}

}  // namespace cs
