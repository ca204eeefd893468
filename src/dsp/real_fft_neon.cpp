#include "dsp/real_fft_neon.h"

#if defined(CS_NEON_FFT) && defined(__ARM_NEON)

#include <arm_neon.h>
#include <sys/auxv.h>

namespace cs::neon {

bool Usable(std::size_t half) {
  static const bool hasNeon = (getauxval(AT_HWCAP) & HWCAP_ARM_NEON) != 0;
  return hasNeon && half >= 16;
}

namespace {

// Four floats with the per-lane operators of the kernels. GCC gives float vector operators
// NEON instructions only where it may flush denormals, so these name them.
struct Quad {
  float32x4_t v;
};
inline Quad operator+(Quad a, Quad b) {
  return {vaddq_f32(a.v, b.v)};
}
inline Quad operator-(Quad a, Quad b) {
  return {vsubq_f32(a.v, b.v)};
}
inline Quad operator*(Quad a, Quad b) {
  return {vmulq_f32(a.v, b.v)};
}
inline Quad operator*(float a, Quad b) {
  return {vmulq_n_f32(b.v, a)};
}

// The lane type of dsp/fft_lanes.h on NEON.
struct NeonLanes {
  using V = Quad;
  static constexpr std::size_t kLanes = 4;
  static V Load(const float* p) { return {vld1q_f32(p)}; }
  static void Store(float* p, V v) { vst1q_f32(p, v.v); }
  static V Splat(float x) { return {vdupq_n_f32(x)}; }
  static V Reverse(V v) {
    const float32x4_t swapped = vrev64q_f32(v.v);
    return {vcombine_f32(vget_high_f32(swapped), vget_low_f32(swapped))};
  }
  static void LoadPairs(const float* p, V& even, V& odd) {
    const float32x4x2_t pairs = vld2q_f32(p);
    even = {pairs.val[0]};
    odd = {pairs.val[1]};
  }
  template <std::size_t s>
  static void StoreBlocks(float* out, V y0, V y1, V y2, V y3) {
    static_assert(s == 1);
    vst4q_f32(out, (float32x4x4_t{{y0.v, y1.v, y2.v, y3.v}}));
  }
};

// Whether none of the 2 half samples is a NaN.
bool Numbers(std::size_t half, const float* input) {
  uint32x4_t numbers = vdupq_n_u32(~0u);
  for (std::size_t n = 0; n < 2 * half; n += 4) {
    const float32x4_t x = vld1q_f32(input + n);
    numbers = vandq_u32(numbers, vceqq_f32(x, x));
  }
  const uint32x2_t pairs = vand_u32(vget_low_u32(numbers), vget_high_u32(numbers));
  return (vget_lane_u32(pairs, 0) & vget_lane_u32(pairs, 1)) != 0;
}

// FPSCR's cumulative flags: invalid operation, underflow and input denormal.
constexpr unsigned kInvalid = 1u << 0, kUnderflow = 1u << 3, kInputDenormal = 1u << 7;
constexpr unsigned kCumulative = 0x9fu;

}  // namespace

bool Powers(const FftTables& tables, FftBuffers x, FftBuffers y, const float* input,
            const float* window, float* power) {
  if (!Numbers(tables.half, input)) return false;
  const unsigned before = __builtin_arm_get_fpscr();
  __builtin_arm_set_fpscr(before & ~kCumulative);
  fft::LoadSamples<NeonLanes>(tables.half, input, window, x);
  fft::Powers<NeonLanes>(tables, fft::Transform<NeonLanes>(tables, x, y), power);
  const unsigned flags = __builtin_arm_get_fpscr();
  __builtin_arm_set_fpscr(flags | (before & kCumulative));
  return (flags & (kInvalid | kUnderflow | kInputDenormal)) == 0;
}

}  // namespace cs::neon

#endif
