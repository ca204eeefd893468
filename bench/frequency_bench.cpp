// The output spectrum for 128 bands (a real FFT of 256 samples) beside a plain O(N^2) DFT of
// the same definition. BM_PlainDft reports how many times slower it is than BM_OutputSpectrum
// (counter "x_spectrum"), so run both: BM_OutputSpectrum first, as registered.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/controls.h"
#include "engine/engine.h"
#include "platform/headless/headless_backend.h"
#include "engine/registry.h"

namespace {

constexpr std::size_t kBands = 128;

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
    engine.audio().Play(source);
    backend.headlessAudio().EndFrame(0.5f);
  }
  cs::Registry registry;
  cs::HeadlessBackend backend;
  NullSink sink;
  cs::Engine engine;
  cs::AudioSource source;
};

// band[k] = 2.5 / (2N) |sum_n w[n] x[n] e^(-2 pi i k n / 2N)|, Hamming window, term by term.
void PlainDft(std::span<const float> samples, std::span<float> bands) {
  const std::size_t length = samples.size();
  for (std::size_t k = 0; k < bands.size(); ++k) {
    std::complex<float> sum = 0;
    for (std::size_t n = 0; n < length; ++n) {
      const float angle =
          2 * std::numbers::pi_v<float> * static_cast<float>(n) / static_cast<float>(length);
      const float w = 0.54f - 0.46f * std::cos(angle);
      sum += w * samples[n] * std::polar(1.0f, -angle * static_cast<float>(k));
    }
    bands[k] = 2.5f / static_cast<float>(length) * std::abs(sum);
  }
}

double spectrumNanoseconds = 0;  // per call, from the last run of BM_OutputSpectrum

template <class F>
double NanosecondsPerIteration(benchmark::State& state, F&& body) {
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - begin;
  return elapsed.count() / static_cast<double>(state.iterations());
}

void BM_OutputSpectrum(benchmark::State& state) {
  Output output;
  std::vector<float> bands(kBands);
  spectrumNanoseconds = NanosecondsPerIteration(state, [&] {
    output.engine.audio().GetSpectrumData(bands, 0, cs::FftWindow::Hamming);
    benchmark::DoNotOptimize(bands.data());
  });
}
BENCHMARK(BM_OutputSpectrum);

void BM_PlainDft(benchmark::State& state) {
  Output output;
  std::vector<float> bands(kBands);
  const auto samples = output.backend.headlessAudio().mixer().Latest(0, 2 * kBands);
  const double dft = NanosecondsPerIteration(state, [&] {
    PlainDft(samples, bands);
    benchmark::DoNotOptimize(bands.data());
  });
  if (spectrumNanoseconds > 0) state.counters["x_spectrum"] = dft / spectrumNanoseconds;
}
BENCHMARK(BM_PlainDft);

}  // namespace

BENCHMARK_MAIN();
