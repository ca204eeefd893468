// Interpolation and comparison of scales and colours, in single precision.
#pragma once

#include "engine/math_types.h"

namespace cs {

// t clamped to 0..1 first (below 0 gives 0, above 1 gives 1), then a + (b - a) * t for each
// component.
Vec3 LerpClamped(const Vec3& a, const Vec3& b, float t);
Rgba LerpClamped(const Rgba& a, const Rgba& b, float t);

// True when the sum of the squared component differences is below 1e-10; false whenever a
// difference is NaN.
bool NearlyEqual(const Vec3& a, const Vec3& b);
bool NearlyEqual(const Rgba& a, const Rgba& b);

}  // namespace cs
