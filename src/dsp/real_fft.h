// A forward FFT of real samples, for lengths that are powers of two (4 and more).
//
// The 2N real samples are taken as N complex ones (even samples real, odd imaginary), whose
// transform a radix-2 Stockham FFT computes on separate real and imaginary arrays (so that
// the compiler vectorises every stage), its stages taken two at a time, and the half spectrum
// of the real input is split off from it. All tables are made by the constructor; Forward
// allocates nothing.
#pragma once

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

namespace cs {

class RealFft {
 public:
  explicit RealFft(std::size_t length);

  std::size_t length() const { return 2 * half_; }

  // spectrum[k] = sum_n input[n] e^(-2 pi i k n / length), k = 0 ... length / 2; the spans
  // hold length() and length() / 2 + 1 values.
  void Forward(std::span<const float> input, std::span<std::complex<float>> spectrum);
  // The same of input[n] * window[n] (length() values each, or no window when it is empty),
  // weighted as the samples are read.
  void Forward(std::span<const float> input, std::span<const float> window,
               std::span<std::complex<float>> spectrum);
  // bands[k] = ScaledMagnitude(X_k, scale) (dsp/magnitudes.h) of the spectrum Forward gives,
  // for k < length() / 2 (bands holds that many), made as the spectrum is, without keeping it.
  void ScaledMagnitudes(std::span<const float> input, std::span<const float> window, float scale,
                        std::span<float> bands);

 private:
  // Raises std::invalid_argument unless the input holds length() samples, the window none or
  // as many, and `values` is `expected`.
  void Check(std::span<const float> input, std::span<const float> window, std::size_t values,
             std::size_t expected) const;
  // Takes the samples, weighted by the window unless it is empty, as complex ones into
  // (re_, im_).
  void Load(std::span<const float> input, std::span<const float> window);
  // Transforms (re_, im_) and splits the half spectrum of the real samples off it: bin(k, re, im)
  // receives X_k for k < N, nyquist(re, im) X_N.
  template <class Bin, class Nyquist>
  void Split(Bin bin, Nyquist nyquist);
  // The complex FFT of (re_, im_) of length half_; returns the buffers holding the result.
  std::pair<const float*, const float*> Transform();

  std::size_t half_;  // N: the length of the complex transform
  std::vector<float> re_, im_, workRe_, workIm_;
  // e^(-2 pi i j / N) for j < N / 2, and e^(-2 pi i k / 2N) for k <= N.
  std::vector<float> twiddleRe_, twiddleIm_, splitRe_, splitIm_;
};

}  // namespace cs
