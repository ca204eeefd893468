#include "engine/layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/game_object.h"

namespace cs {

Orientation OrientationOf(float width, float height) {
  return width > height ? Orientation::Landscape : Orientation::Portrait;
}

Rect PlaceInParent(const GameObject& object, const Rect& parent, Orientation orientation) {
  if (!object.hasRect) return parent;
  const RectTransform& rect = object.rect();
  const RectLayout& l =
      orientation == Orientation::Landscape && rect.landscape ? *rect.landscape : rect.layout;
  Rect box{parent.x + l.anchorMin[0] * parent.w + l.offsetMin[0],
           parent.y + l.anchorMin[1] * parent.h + l.offsetMin[1], 0, 0};
  box.w = parent.x + l.anchorMax[0] * parent.w + l.offsetMax[0] - box.x;
  box.h = parent.y + l.anchorMax[1] * parent.h + l.offsetMax[1] - box.y;
  if (const auto* fitter = object.Get<AspectRatioFitter>();
      fitter && fitter->aspectRatio > 0 && std::isfinite(fitter->aspectRatio) && parent.h > 0) {
    const float ratio = fitter->aspectRatio;
    const bool parentWider = parent.w / parent.h > ratio;
    const bool fullWidth =
        fitter->mode == AspectRatioFitter::Mode::FitInParent ? !parentWider : parentWider;
    box.w = fullWidth ? parent.w : parent.h * ratio;
    box.h = fullWidth ? parent.w / ratio : parent.h;
    box.x = parent.x + (parent.w - box.w) / 2;
    box.y = parent.y + (parent.h - box.h) * fitter->alignY;
  }
  if (object.Get<Button>() != nullptr) {
    for (auto [start, size] : {std::pair{&box.x, &box.w}, std::pair{&box.y, &box.h}}) {
      if (*size < kMinTouchSize) {
        *start -= (kMinTouchSize - *size) / 2;
        *size = kMinTouchSize;
      }
    }
  }
  return box;
}

Rect ScreenRect(const GameObject& object, float width, float height) {
  const Rect parent = object.parent() != nullptr ? ScreenRect(*object.parent(), width, height)
                                                 : Rect{0, 0, width, height};
  return PlaceInParent(object, parent, OrientationOf(width, height));
}

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix operator*(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) product[i][j] += a[i][k] * b[k][j];
    }
  }
  return product;
}

// Turns by `degrees` about the axis `axis` (0: x, 1: y, 2: z).
Matrix Turn(int axis, float degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  const double c = std::cos(radians), s = std::sin(radians);
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  Matrix turn{};
  turn[axis][axis] = 1;
  turn[u][u] = turn[v][v] = c;
  turn[u][v] = -s;
  turn[v][u] = s;
  return turn;
}

// The screen positions (x, y) of the rectangle's four corners as `placement` draws them.
std::array<std::array<double, 2>, 4> DrawnCorners(const Placement& placement) {
  const Vec3& r = placement.rotation;
  const Vec3& s = placement.scale;
  const Matrix scale{{{s.x, 0, 0}, {0, s.y, 0}, {0, 0, 1}}};
  const Matrix m = Turn(0, r.x) * Turn(1, r.y) * Turn(2, r.z) * scale;
  const Rect& box = placement.box;
  const double cx = box.x + box.w / 2.0, cy = box.y + box.h / 2.0;
  std::array<std::array<double, 2>, 4> corners{};
  for (int i = 0; i < 4; ++i) {
    const double dx = (i & 1 ? 0.5 : -0.5) * box.w, dy = (i & 2 ? 0.5 : -0.5) * box.h;
    corners[i] = {cx + m[0][0] * dx + m[0][1] * dy, cy + m[1][0] * dx + m[1][1] * dy};
  }
  return corners;
}

}  // namespace

float LargestCornerShift(const Placement& from, const Placement& to) {
  const auto a = DrawnCorners(from), b = DrawnCorners(to);
  double largest = 0;
  for (int i = 0; i < 4; ++i) {
    largest = std::max(largest, std::hypot(b[i][0] - a[i][0], b[i][1] - a[i][1]));
  }
  return static_cast<float>(largest);
}

Rect Snapped(const Rect& rect) {
  auto snap = [](float value) { return std::round(value * 100.0f) / 100.0f; };
  return {snap(rect.x), snap(rect.y), snap(rect.w), snap(rect.h)};
}

}  // namespace cs
