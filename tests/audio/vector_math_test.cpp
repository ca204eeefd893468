/*
 * Checks interpolation with a clamped fraction and near-equality by summed squared differences,
 * feeding each table row to both the Vec3 and the Rgba overload.
 */
#include <gtest/gtest.h>

#include <limits>

#include "audio/vector_math.h"

namespace cs {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(LerpClamped, ClampsTheFractionThenInterpolatesEachComponent) {
  const Vec3 a{1, 2, 3}, b{3, 6, -1};
  const Rgba c{0, 0.5f, 1, 1}, d{1, 1, 0, 0};
  struct Case {
    float t;
    Vec3 vec;
    Rgba rgba;
  };
  // At 0.25 the first vector component is 1 + 0.25 * (3 - 1) = 1.5; -2 and 7 must give the exact
  // end values.
  for (const Case& k :
       {Case{-2, a, c}, Case{0, a, c}, Case{0.25f, {1.5f, 3, 2}, {0.25f, 0.625f, 0.75f, 0.75f}},
        Case{1, b, d}, Case{7, b, d}}) {
    EXPECT_EQ(LerpClamped(a, b, k.t), k.vec) << k.t;
    EXPECT_EQ(LerpClamped(c, d, k.t), k.rgba) << k.t;
  }
}

TEST(NearlyEqual, TrueBelowASquaredDistanceOf1e10) {
  struct Case {
    float delta;
    bool nearlyEqual;
  };
  // One component off by delta: squared 1e-12 is below 1e-10, 1e-8 is not.
  for (const Case& k : {Case{0, true}, Case{1e-6f, true}, Case{1e-4f, false}, Case{kNaN, false},
                        Case{std::numeric_limits<float>::infinity(), false}}) {
    EXPECT_EQ(NearlyEqual(Vec3{1, 1, 1}, Vec3{1, 1, 1 + k.delta}), k.nearlyEqual) << k.delta;
    EXPECT_EQ(NearlyEqual(Rgba{1, 1, 1, 1}, Rgba{1, 1, 1, 1 + k.delta}), k.nearlyEqual) << k.delta;
  }
  // The differences add up over the components.
  EXPECT_TRUE(NearlyEqual(Rgba{0, 0, 0, 0}, Rgba{4e-6f, 4e-6f, 4e-6f, 4e-6f}));
  // Each difference squares to 3.6e-11, below the limit, but four sum to 1.44e-10, above it.
  EXPECT_FALSE(NearlyEqual(Rgba{0, 0, 0, 0}, Rgba{6e-6f, 6e-6f, 6e-6f, 6e-6f}));
  // NaN minus NaN is NaN, which fails the comparison, so even identical vectors count as
  // different.
  EXPECT_FALSE(NearlyEqual(Vec3{kNaN, 0, 0}, Vec3{kNaN, 0, 0}));
}

}  // namespace
}  // namespace cs
