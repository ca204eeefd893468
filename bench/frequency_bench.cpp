// The output spectrum for 64 to 1024 bands beside two references of the same definition
// (Hamming window, real transform of 2N samples, band[k] = 2.5 / (2N) |X_k|):
//
// BM_OutputSpectrum/N: the app's spectrum, as a scene reads it every frame.
// BM_Fftw/N: FFTW's single-precision real transform (FFTW_MEASURE plan) with the same window
//   and the app's own magnitude code (dsp/magnitudes.h), so that only the transforms differ:
//   the speed to compare with. FFTW is linked into this benchmark only, never into the app.
// BM_TableDft/N: a plain O(N^2) DFT whose window and twiddle factors are precomputed tables,
//   so that it measures the arithmetic and not the cost of cos and sin.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

#include "dsp/magnitudes.h"
#include "engine/controls.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "platform/headless/headless_backend.h"

namespace {

class NullSink : public cs::TraceSink {
 public:
  void Write(const cs::TraceEntry&) override {}
};

// An engine whose output holds a second of a bass tone with a melody over it.
struct Output {
  Output() : backend("."), engine(registry, backend, sink) {
    auto clip = std::make_shared<cs::AudioClip>();
    clip->channels = 1;
    for (int i = 0; i < cs::AudioMixer::kSampleRate; ++i) {
      const double t = static_cast<double>(i) / cs::AudioMixer::kSampleRate;
      clip->samples.push_back(static_cast<float>(0.6 * std::sin(2 * std::numbers::pi * 55 * t) +
                                                 0.2 * std::sin(2 * std::numbers::pi * 660 * t)));
    }
    source.clip = clip;
    engine.service<cs::AudioService>().Play(source);
    backend.headlessAudio().EndFrame(0.5f);
  }
  std::span<const float> Latest(std::size_t count) {
    return backend.headlessAudio().mixer().Latest(0, count);
  }
  cs::Registry registry;
  cs::HeadlessBackend backend;
  NullSink sink;
  cs::Engine engine;
  cs::AudioSource source;
};

std::vector<float> HammingWindow(std::size_t length) {
  std::vector<float> window(length);
  for (std::size_t n = 0; n < length; ++n) {
    window[n] =
        static_cast<float>(0.54 - 0.46 * std::cos(2 * std::numbers::pi * static_cast<double>(n) /
                                                  static_cast<double>(length)));
  }
  return window;
}

void BM_OutputSpectrum(benchmark::State& state) {
  Output output;
  std::vector<float> bands(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    output.engine.service<cs::AudioService>().GetSpectrumData(bands, 0, cs::FftWindow::Hamming);
    benchmark::DoNotOptimize(bands.data());
  }
}

// FFTW's buffers and plan for one transform length.
class FftwSpectrum {
 public:
  explicit FftwSpectrum(std::size_t bands)
      : window_(HammingWindow(2 * bands)),
        input_(fftwf_alloc_real(2 * bands)),
        output_(fftwf_alloc_complex(bands + 1)),
        plan_(fftwf_plan_dft_r2c_1d(static_cast<int>(2 * bands), input_, output_, FFTW_MEASURE)) {}
  ~FftwSpectrum() {
    fftwf_destroy_plan(plan_);
    fftwf_free(output_);
    fftwf_free(input_);
  }
  FftwSpectrum(const FftwSpectrum&) = delete;
  FftwSpectrum& operator=(const FftwSpectrum&) = delete;

  void Analyze(std::span<const float> samples, std::span<float> bands) {
    for (std::size_t n = 0; n < samples.size(); ++n) input_[n] = samples[n] * window_[n];
    fftwf_execute(plan_);
    // fftwf_complex is float[2], laid out as std::complex<float>.
    cs::ScaledMagnitudes({reinterpret_cast<const std::complex<float>*>(output_), bands.size()},
                         2.5f / static_cast<float>(samples.size()), bands);
  }

 private:
  std::vector<float> window_;
  float* input_;
  fftwf_complex* output_;
  fftwf_plan plan_;
};

void BM_Fftw(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Output output;
  FftwSpectrum fftw(count);
  std::vector<float> bands(count);
  const auto samples = output.Latest(2 * count);
  for (auto _ : state) {
    fftw.Analyze(samples, bands);
    benchmark::DoNotOptimize(bands.data());
  }
}

// X_k = sum_n (w[n] x[n]) t[k n mod 2N], with t[m] = e^(-2 pi i m / 2N) from a table.
class TableDft {
 public:
  explicit TableDft(std::size_t bands) : window_(HammingWindow(2 * bands)), twiddles_(2 * bands) {
    for (std::size_t m = 0; m < twiddles_.size(); ++m) {
      twiddles_[m] = std::complex<float>(std::polar(
          1.0, -2 * std::numbers::pi * static_cast<double>(m) / static_cast<double>(2 * bands)));
    }
    windowed_.resize(2 * bands);
  }

  void Analyze(std::span<const float> samples, std::span<float> bands) {
    const std::size_t length = samples.size();
    for (std::size_t n = 0; n < length; ++n) windowed_[n] = samples[n] * window_[n];
    for (std::size_t k = 0; k < bands.size(); ++k) {
      std::complex<float> sum = 0;
      std::size_t m = 0;
      for (std::size_t n = 0; n < length; ++n) {
        sum += windowed_[n] * twiddles_[m];
        m = (m + k) & (length - 1);
      }
      bands[k] = 2.5f / static_cast<float>(length) * std::sqrt(std::norm(sum));
    }
  }

 private:
  std::vector<float> window_;
  std::vector<std::complex<float>> twiddles_;
  std::vector<float> windowed_;
};

void BM_TableDft(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Output output;
  TableDft dft(count);
  std::vector<float> bands(count);
  const auto samples = output.Latest(2 * count);
  for (auto _ : state) {
    dft.Analyze(samples, bands);
    benchmark::DoNotOptimize(bands.data());
  }
}

void BandCounts(benchmark::internal::Benchmark* benchmark) {
  for (int bands = 64; bands <= 1024; bands *= 2) benchmark->Arg(bands);
}
BENCHMARK(BM_OutputSpectrum)->Apply(BandCounts);
BENCHMARK(BM_Fftw)->Apply(BandCounts);
BENCHMARK(BM_TableDft)->Apply(BandCounts);

}  // namespace

BENCHMARK_MAIN();
