// A forward FFT of real samples, for lengths that are powers of two (4 and more).
//
// The 2N real samples are taken as N complex ones (even samples real, odd imaginary), whose
// transform a radix-4 Stockham FFT computes on separate real and imaginary arrays, and the half
// spectrum of the real input is split off from it (dsp/fft_kernels.h). On x86-64 the steps run
// on eight lanes at once from 64 samples on, on 32-bit ARM with NEON on four from 32 samples,
// with the same results. All tables are made by the constructor; nothing else allocates.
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
  // power_[k] = |X_k|^2 for k < N of the samples weighted by the window (none when null).
  void Powers(const float* input, const float* window);
  // Runs run(lanes) with the widest lane type (dsp/fft_lanes.h) this length allows.
  template <class Run>
  void WithLanes(Run run);

  std::size_t half_;  // N: the length of the complex transform
  // The transform's buffers and the squared magnitudes, N + 1 values each.
  std::vector<float> re_, im_, workRe_, workIm_, power_;
  // The stages' twiddle factors in the order they are read, and e^(-pi i k / N) for k <= N / 2.
  std::vector<float> stages_, splitRe_, splitIm_;
};

}  // namespace cs
