#include "dsp/real_fft_neon.h"

#if defined(CS_NEON_FFT) && defined(__ARM_NEON)

#include <arm_neon.h>
#include <sys/auxv.h>

#include <cmath>

#include "dsp/fft_stages.h"

namespace cs::neon {

bool Usable(std::size_t half) {
  static const bool hasNeon = (getauxval(AT_HWCAP) & HWCAP_ARM_NEON) != 0;
  return hasNeon && half >= 16;
}

namespace {

// Four complex values, four lanes.
struct Lanes {
  float32x4_t re, im;
};

Lanes Load(const float* re, const float* im) {
  return {vld1q_f32(re), vld1q_f32(im)};
}
void Store(float* re, float* im, Lanes z) {
  vst1q_f32(re, z.re);
  vst1q_f32(im, z.im);
}
Lanes Broadcast(float re, float im) {
  return {vdupq_n_f32(re), vdupq_n_f32(im)};
}

struct Butterfly {
  Lanes e, o;
};

// e = a + b, o = (a - b) w, by the scalar path's expressions. NEON's multiply-accumulate
// rounds the product before it adds (it is not fused), so it is the scalar multiply and add.
inline Butterfly Butterfly2(Lanes a, Lanes b, Lanes w) {
  const float32x4_t dr = vsubq_f32(a.re, b.re), di = vsubq_f32(a.im, b.im);
  return {{vaddq_f32(a.re, b.re), vaddq_f32(a.im, b.im)},
          {vmlsq_f32(vmulq_f32(dr, w.re), di, w.im), vmlaq_f32(vmulq_f32(dr, w.im), di, w.re)}};
}

// Two stages on x_0 ... x_3 a quarter apart; results in the scalar path's order z_0 ... z_3.
struct Four {
  Lanes z0, z1, z2, z3;
};
inline Four TwoStages(Lanes x0, Lanes x1, Lanes x2, Lanes x3, Lanes w1, Lanes w2, Lanes w3) {
  const Butterfly first = Butterfly2(x0, x2, w1);
  const Butterfly second = Butterfly2(x1, x3, w2);
  const Butterfly sums = Butterfly2(first.e, second.e, w3);
  const Butterfly differences = Butterfly2(first.o, second.o, w3);
  return {sums.e, differences.e, sums.o, differences.o};
}

// The first two stages: four p at a time, each p's four results stored interleaved.
void FirstTwoStages(const float* xr, const float* xi, float* zr, float* zi, std::size_t quarter,
                    const float* twr, const float* twi) {
  for (std::size_t p = 0; p < quarter; p += 4) {
    const std::size_t b = p + quarter, c = b + quarter, d = c + quarter;
    const Lanes w3 = {vld2q_f32(twr + 2 * p).val[0], vld2q_f32(twi + 2 * p).val[0]};
    const Four z =
        TwoStages(Load(xr + p, xi + p), Load(xr + b, xi + b), Load(xr + c, xi + c),
                  Load(xr + d, xi + d), Load(twr + p, twi + p), Load(twr + b, twi + b), w3);
    vst4q_f32(zr + 4 * p, (float32x4x4_t{{z.z0.re, z.z1.re, z.z2.re, z.z3.re}}));
    vst4q_f32(zi + 4 * p, (float32x4x4_t{{z.z0.im, z.z1.im, z.z2.im, z.z3.im}}));
  }
}

// Two stages on one run of `count` (a multiple of 4) with its three twiddle factors.
void TwoStagesRun(const float* xr, const float* xi, std::size_t quarter, float* zr, float* zi,
                  std::size_t count, Lanes w1, Lanes w2, Lanes w3) {
  for (std::size_t q = 0; q < count; q += 4) {
    const std::size_t b = q + quarter, c = b + quarter, d = c + quarter;
    const Four z = TwoStages(Load(xr + q, xi + q), Load(xr + b, xi + b), Load(xr + c, xi + c),
                             Load(xr + d, xi + d), w1, w2, w3);
    Store(zr + q, zi + q, z.z0);
    Store(zr + count + q, zi + count + q, z.z1);
    Store(zr + 2 * count + q, zi + 2 * count + q, z.z2);
    Store(zr + 3 * count + q, zi + 3 * count + q, z.z3);
  }
}

// One stage on one run of `count` (a multiple of 4) with the twiddle factor w.
void StageRun(const float* xr, const float* xi, float* zr, float* zi, std::size_t count, Lanes w) {
  for (std::size_t q = 0; q < count; q += 4) {
    const Butterfly b = Butterfly2(Load(xr + q, xi + q), Load(xr + count + q, xi + count + q), w);
    Store(zr + q, zi + q, b.e);
    Store(zr + count + q, zi + count + q, b.o);
  }
}

FftBuffers Transform(const FftData& data) {
  auto twiddle = [&](std::size_t j) { return Broadcast(data.twiddleRe[j], data.twiddleIm[j]); };
  const std::size_t quarter = data.half / 4;
  return RunFftStages(
      data.half, {data.re, data.im}, {data.workRe, data.workIm},
      [&](FftBuffers x, FftBuffers y) {
        FirstTwoStages(x.re, x.im, y.re, y.im, quarter, data.twiddleRe, data.twiddleIm);
      },
      [&](FftBuffers x, FftBuffers z, std::size_t count, std::size_t j1, std::size_t j2,
          std::size_t j3) {
        TwoStagesRun(x.re, x.im, quarter, z.re, z.im, count, twiddle(j1), twiddle(j2), twiddle(j3));
      },
      [&](FftBuffers x, FftBuffers y, std::size_t s) {
        StageRun(x.re, x.im, y.re, y.im, s, twiddle(0));
      });
}

// Takes the samples, weighted unless `window` is null, as complex ones; false for a NaN.
bool LoadSamples(const FftData& data, const float* input, const float* window) {
  uint32x4_t numbers = vdupq_n_u32(~0u);
  for (std::size_t n = 0; n < data.half; n += 4) {
    float32x4x2_t x = vld2q_f32(input + 2 * n);
    numbers =
        vandq_u32(numbers, vandq_u32(vceqq_f32(x.val[0], x.val[0]), vceqq_f32(x.val[1], x.val[1])));
    if (window) {
      const float32x4x2_t w = vld2q_f32(window + 2 * n);
      x.val[0] = vmulq_f32(x.val[0], w.val[0]);
      x.val[1] = vmulq_f32(x.val[1], w.val[1]);
    }
    vst1q_f32(data.re + n, x.val[0]);
    vst1q_f32(data.im + n, x.val[1]);
  }
  const uint32x2_t pairs = vand_u32(vget_low_u32(numbers), vget_high_u32(numbers));
  return (vget_lane_u32(pairs, 0) & vget_lane_u32(pairs, 1)) != 0;
}

float32x4_t Reversed(float32x4_t v) {
  const float32x4_t swapped = vrev64q_f32(v);
  return vcombine_f32(vget_high_f32(swapped), vget_low_f32(swapped));
}

// Splits the half spectrum off the transform z and stores |X_k|^2 in bands, k < half.
void SquaredMagnitudes(const FftData& data, const float* zr, const float* zi, float* bands) {
  const std::size_t half = data.half;
  for (std::size_t k = 0; k < half; k += 4) {
    const Lanes a = Load(zr + k, zi + k);
    // Z_(N-k) for the four k; at k = 0 the first lane is unused (X_0 is made below).
    Lanes b = k == 0 ? Lanes{vextq_f32(a.re, Reversed(vld1q_f32(zr + half - 4)), 3),
                             vextq_f32(a.im, Reversed(vld1q_f32(zi + half - 4)), 3)}
                     : Lanes{Reversed(vld1q_f32(zr + half - k - 3)),
                             Reversed(vld1q_f32(zi + half - k - 3))};
    b.im = vnegq_f32(b.im);
    const float32x4_t er = vmulq_n_f32(vaddq_f32(a.re, b.re), 0.5f);
    const float32x4_t ei = vmulq_n_f32(vaddq_f32(a.im, b.im), 0.5f);
    const float32x4_t orr = vmulq_n_f32(vsubq_f32(a.im, b.im), 0.5f);
    const float32x4_t oi = vmulq_n_f32(vsubq_f32(a.re, b.re), -0.5f);
    const Lanes w = Load(data.splitRe + k, data.splitIm + k);
    const float32x4_t re = vmlsq_f32(vmlaq_f32(er, orr, w.re), oi, w.im);
    const float32x4_t im = vmlaq_f32(vmlaq_f32(ei, orr, w.im), oi, w.re);
    vst1q_f32(bands + k, vmlaq_f32(vmulq_f32(re, re), im, im));
  }
  const float re0 = zr[0] + zi[0], im0 = 0.0f;
  bands[0] = re0 * re0 + im0 * im0;
}

// FPSCR's cumulative flags: invalid operation, underflow and input denormal.
constexpr unsigned kInvalid = 1u << 0, kUnderflow = 1u << 3, kInputDenormal = 1u << 7;
constexpr unsigned kCumulative = 0x9fu;

}  // namespace

bool ScaledMagnitudes(const FftData& data, const float* input, const float* window, float scale,
                      float* bands) {
  const unsigned before = __builtin_arm_get_fpscr();
  __builtin_arm_set_fpscr(before & ~kCumulative);
  const bool numbers = LoadSamples(data, input, window);
  const FftBuffers z = Transform(data);
  SquaredMagnitudes(data, z.re, z.im, bands);
  const unsigned flags = __builtin_arm_get_fpscr();
  __builtin_arm_set_fpscr(flags | (before & kCumulative));
  if (!numbers || (flags & (kInvalid | kUnderflow | kInputDenormal)) != 0) return false;
  for (std::size_t k = 0; k < data.half; ++k) bands[k] = scale * std::sqrt(bands[k]);
  return true;
}

}  // namespace cs::neon

#endif
