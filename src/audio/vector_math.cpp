/*
 * Blends scales and colours component by component and decides when two are close enough to count
 * as equal. Both overloads of each work the same way; the colour ones include alpha.
 */
#include "audio/vector_math.h"

namespace cs {

namespace {

// Compared with a sum of squares, so it stands for a distance of 1e-5.
constexpr float kNearlyEqual = 1e-10f;

float Clamp01(float t) {
  if (t < 0) return 0;
  if (t > 1) return 1;
  return t;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

float Square(float x) {
  return x * x;
}

}  // namespace

Vec3 LerpClamped(const Vec3& a, const Vec3& b, float t) {
  t = Clamp01(t);
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

Rgba LerpClamped(const Rgba& a, const Rgba& b, float t) {
  t = Clamp01(t);
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

bool NearlyEqual(const Vec3& a, const Vec3& b) {
  return Square(a.x - b.x) + Square(a.y - b.y) + Square(a.z - b.z) < kNearlyEqual;
}

bool NearlyEqual(const Rgba& a, const Rgba& b) {
  return Square(a.r - b.r) + Square(a.g - b.g) + Square(a.b - b.b) + Square(a.a - b.a) <
         kNearlyEqual;
}

}  // namespace cs
