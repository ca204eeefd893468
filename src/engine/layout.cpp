#include "engine/layout.h"

#include <cmath>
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
    box.y = parent.y + (parent.h - box.h) / 2;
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

Rect Snapped(const Rect& rect) {
  auto snap = [](float value) { return std::round(value * 100.0f) / 100.0f; };
  return {snap(rect.x), snap(rect.y), snap(rect.w), snap(rect.h)};
}

}  // namespace cs
