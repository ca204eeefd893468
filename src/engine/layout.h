// Layout: the pixel rectangle of every drawn object, from the screen size and the object tree.
//
// Rectangles are in the screen's pixels, origin top left, y down. An object with a rectangle
// is placed inside its parent's rectangle by its layout (its landscape layout, when it has
// one and the screen is wider than tall):
//   - its corners sit at the anchors (fractions of the parent's width and height) moved by
//     the offsets (pixels): x = parent.x + anchorMin.x * parent.w + offsetMin.x, and so on;
//   - an aspect-ratio fitter with a positive, finite ratio replaces that: the rectangle has
//     the fitter's width/height ratio and is centred in the parent across and placed by the
//     fitter's alignY up and down (centred by default), as large as fits inside it
//     (FitInParent) or as small as covers it (EnvelopeParent);
//   - a button is at least kMinTouchSize across in each direction, grown about its centre.
// An object without a rectangle draws nothing; its children are placed in its parent's
// rectangle (the screen's, for a root). Local scale and rotation do not change the rectangle:
// they are drawn about its centre.
#pragma once

#include "engine/math_types.h"

namespace cs {

class GameObject;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest comfortable touch target, in pixels.
inline constexpr float kMinTouchSize = 44;

enum class Orientation { Portrait, Landscape };

// Landscape when the screen is wider than tall.
Orientation OrientationOf(float width, float height);

// The rectangle of `object` inside its parent's rectangle `parent` on a screen of the given
// orientation; `parent` itself when the object has no rectangle.
Rect PlaceInParent(const GameObject& object, const Rect& parent, Orientation orientation);

// The rectangle of `object` on a screen of `width` × `height` pixels: placed in each of its
// ancestors' rectangles in turn, from its root down.
Rect ScreenRect(const GameObject& object, float width, float height);

// Where and how an element is drawn: its rectangle, and its local scale and rotation (degrees
// about x, y and z, applied after the scale) about the rectangle's centre.
struct Placement {
  Rect box;
  Vec3 scale{1, 1, 1};
  Vec3 rotation;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The farthest any corner of the element moves on the screen from `from` to `to`, in pixels
// (a turn out of the screen's plane seen flat, as a drawing without perspective shows it).
float LargestCornerShift(const Placement& from, const Placement& to);

// `rect` with each value rounded to a hundredth of a pixel, so that the float noise of the
// arithmetic above stays out of what is drawn and printed.
Rect Snapped(const Rect& rect);

}  // namespace cs
