/*
 * Places its own rectangle on each update from the engine's time and the layout and scale saved in
 * Start, never from the previous frame, so no error builds up.
 */
#include "caller/live_look.h"

#include <cmath>
#include <numbers>

namespace cs {

namespace {
constexpr double kPeriodSeconds = 12.0;
}  // namespace

void LiveLook::Register(TypeBuilder<LiveLook>& type) {
  type.Field("zoom", &LiveLook::zoom)
      .Field("drift", &LiveLook::drift)
      .Field("playing", &LiveLook::playing);
}

void LiveLook::Start() {
  rest_ = gameObject().rect().layout;
  restScale_ = gameObject().rect().localScale;
}

void LiveLook::Update() {
  RectTransform& rect = gameObject().rect();
  if (!playing) {
    // Restored once after stopping; later updates leave the rectangle alone.
    if (moved_) {
      rect.layout = rest_;
      rect.localScale = restScale_;
      moved_ = false;
    }
    return;
  }
  const double phase = 2 * std::numbers::pi * engine().time() / kPeriodSeconds;
  // The zoom's sine of the phase from the drift's sine and cosine of the half phase (one
  // library call for the three).
  const double halfSin = std::sin(phase * 0.5), halfCos = std::cos(phase * 0.5);
  // 2 sin cos of the half phase is the sine of the phase: at 3 s it is 1, so a zoom of 0.06 gives
  // the largest scale, 1.06.
  const auto scale = static_cast<float>(1.0 + zoom * (0.5 + 0.5 * (2 * halfSin * halfCos)));
  const auto dx = static_cast<float>(drift * halfSin);
  const auto dy = static_cast<float>(drift * 0.6 * halfCos);
  rect.localScale = Vec3{restScale_.x * scale, restScale_.y * scale, restScale_.z};
  for (int axis = 0; axis < 2; ++axis) {
    const float shift = axis == 0 ? dx : dy;
    // With a drift of 14 shifted fully right, the left edge is at rest - 14 + 14, exactly its own
    // place.
    const float overscan = axis == 0 ? drift : drift * 0.6f;
    rect.layout.offsetMin[axis] = rest_.offsetMin[axis] - overscan + shift;
    rect.layout.offsetMax[axis] = rest_.offsetMax[axis] + overscan + shift;
  }
  moved_ = true;
}

}  // namespace cs
