// Plain value types the engine stores on objects and controls.
#pragma once

namespace cs {

// Three single-precision floats: a local scale, or rotation angles in degrees.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// A colour, four single-precision floats from 0 to 1. Opaque white is (1, 1, 1, 1).
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

}  // namespace cs
