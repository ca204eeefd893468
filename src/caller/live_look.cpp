#include "caller/live_look.h"

#include <cmath>
#include <numbers>

namespace cs {

namespace {
constexpr double kPeriodSeconds = 12.0;
}  // namespace

void LiveLook::Register(TypeBuilder<LiveLook>& type) {
  type.Field("zoom", &LiveLook::zoom).Field("drift", &LiveLook::drift);
}

void LiveLook::Start() {
  rest_ = gameObject().rect().layout;
}

void LiveLook::Update() {
  const double phase = 2 * std::numbers::pi * engine().time() / kPeriodSeconds;
  const auto scale = static_cast<float>(1.0 + zoom * (0.5 + 0.5 * std::sin(phase)));
  const auto dx = static_cast<float>(drift * std::sin(phase * 0.5));
  const auto dy = static_cast<float>(drift * 0.6 * std::cos(phase * 0.5));
  RectTransform& rect = gameObject().rect();
  rect.localScale = Vec3{scale, scale, 1};
  for (int axis = 0; axis < 2; ++axis) {
    const float shift = axis == 0 ? dx : dy;
    rect.layout.offsetMin[axis] = rest_.offsetMin[axis] + shift;
    rect.layout.offsetMax[axis] = rest_.offsetMax[axis] + shift;
  }
}

}  // namespace cs
