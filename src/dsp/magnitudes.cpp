#include "dsp/magnitudes.h"

#include <cmath>

namespace cs {

// The file is built without errno for math functions, so this loop is vectorised (the same
// correctly rounded roots).
void ScaledMagnitudes(std::span<const std::complex<float>> spectrum, float scale,
                      std::span<float> bands) {
  for (std::size_t k = 0; k < bands.size(); ++k) {
    bands[k] = scale * std::sqrt(std::norm(spectrum[k]));
  }
}

}  // namespace cs
