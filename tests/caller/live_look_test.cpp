// A still picture's live look: a slow zoom and drift about the object's own place and scale,
// and back to them when it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "caller/live_look.h"
#include "support/test_app.h"

namespace cs {
namespace {

using testing::TestApp;

constexpr const char* kScene = R"({"objects": [{"name": "Look", "scale": [2, 2, 1],
  "rect": {"offsetMin": [10, 20], "offsetMax": [-30, -40]},
  "components": [{"type": "LiveLook", "fields": {"zoom": 0.1, "drift": 10}}]}]})";

struct Look {
  Look() {
    app.LoadScene("look", kScene);
    app.Frames(1);
  }
  RectTransform& rect() { return app.Object("Look").rect(); }
  LiveLook& look() { return app.ComponentAt<LiveLook>("Look", "LiveLook"); }
  // How far the rectangle has moved from its place, or NaN when its size changed.
  float Shift(int axis) {
    const float atMin = rect().layout.offsetMin[axis] - (axis == 0 ? 10.0f : 20.0f);
    const float atMax = rect().layout.offsetMax[axis] - (axis == 0 ? -30.0f : -40.0f);
    return std::abs(atMin - atMax) < 1e-4f ? atMin : NAN;
  }
  TestApp app;
};

// Over one twelve-second period the object zooms up to `zoom` over its own scale and drifts
// up to `drift` across and six tenths of it down, moving whole, never shrinking.
TEST(LiveLook, ZoomsAndDriftsWithinItsBoundsAboutTheObjectsOwnPlace) {
  Look l;
  float mostZoom = 0, leastZoom = 1, mostAcross = 0, mostDown = 0;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    l.app.Frames(1);
    const Vec3 scale = l.rect().localScale;
    ASSERT_EQ(scale.x, scale.y) << "frame " << frame;
    ASSERT_EQ(scale.z, 1.0f) << "frame " << frame;
    const float zoom = scale.x / 2 - 1;
    const float across = l.Shift(0), down = l.Shift(1);
    ASSERT_FALSE(std::isnan(across) || std::isnan(down)) << "resized at frame " << frame;
    mostZoom = std::max(mostZoom, zoom);
    leastZoom = std::min(leastZoom, zoom);
    mostAcross = std::max(mostAcross, std::abs(across));
    mostDown = std::max(mostDown, std::abs(down));
  }
  EXPECT_GE(leastZoom, 0.0f);
  EXPECT_NEAR(mostZoom, 0.1f, 1e-3f);
  EXPECT_NEAR(mostAcross, 10.0f, 1e-2f);
  EXPECT_NEAR(mostDown, 6.0f, 1e-2f);
}

TEST(LiveLook, StoppedTheObjectStandsAtItsOwnPlaceAndScale) {
  Look l;
  l.app.Frames(90);
  ASSERT_NE(l.rect().localScale, (Vec3{2, 2, 1}));
  l.look().playing = false;
  l.app.Frames(1);
  EXPECT_EQ(l.rect().localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(l.Shift(0), 0.0f);
  EXPECT_EQ(l.Shift(1), 0.0f);
  l.look().playing = true;
  l.app.Frames(1);
  EXPECT_NE(l.rect().localScale, (Vec3{2, 2, 1}));
}

}  // namespace
}  // namespace cs
