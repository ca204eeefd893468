// A still picture's live look: a slow zoom and drift about the object's own place and scale
// that always covers that place, and back to them when it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "caller/live_look.h"
#include "engine/layout.h"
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
  // The object as drawn on a 400 x 300 screen: its rectangle scaled about its centre.
  Rect Drawn() {
    const Rect box = ScreenRect(app.Object("Look"), 400, 300);
    const float sx = rect().localScale.x, sy = rect().localScale.y;
    return {box.x + box.w * (1 - sx) / 2, box.y + box.h * (1 - sy) / 2, box.w * sx, box.h * sy};
  }
  TestApp app;
};

// Where the object stands at rest: its own place (10, 20 to 370, 260) at its own scale 2.
const Rect kRest{10 - 180, 20 - 120, 720, 480};

bool Covers(const Rect& outer, const Rect& inner) {
  constexpr float kSlack = 1e-3f;
  return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack &&
         outer.x + outer.w >= inner.x + inner.w - kSlack &&
         outer.y + outer.h >= inner.y + inner.h - kSlack;
}

// Over one twelve-second period the object zooms up to `zoom` over its own scale and its
// centre drifts up to `drift` across and six tenths of it down, never shrinking, and at every
// frame it covers the whole of its own place (a clipping frame shows no edge).
TEST(LiveLook, ZoomsAndDriftsAndAlwaysCoversItsOwnPlace) {
  Look l;
  float mostZoom = 0, leastZoom = 1, mostAcross = 0, mostDown = 0;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    l.app.Frames(1);
    const Vec3 scale = l.rect().localScale;
    ASSERT_EQ(scale.x, scale.y) << "frame " << frame;
    ASSERT_EQ(scale.z, 1.0f) << "frame " << frame;
    const Rect drawn = l.Drawn();
    ASSERT_TRUE(Covers(drawn, kRest)) << "frame " << frame << ": " << drawn.x << "," << drawn.y
                                      << " " << drawn.w << "x" << drawn.h;
    mostZoom = std::max(mostZoom, scale.x / 2 - 1);
    leastZoom = std::min(leastZoom, scale.x / 2 - 1);
    mostAcross = std::max(mostAcross, std::abs(drawn.x + drawn.w / 2 - 190));
    mostDown = std::max(mostDown, std::abs(drawn.y + drawn.h / 2 - 140));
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
  EXPECT_EQ(l.Drawn(), kRest);
  l.look().playing = true;
  l.app.Frames(1);
  EXPECT_NE(l.rect().localScale, (Vec3{2, 2, 1}));
}

}  // namespace
}  // namespace cs
