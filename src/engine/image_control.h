// A tinted image: a solid colour, or a picture (asset name) tinted by the colour.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/trace.h"
#include "engine/control_traits.h"
#include "engine/math_types.h"

namespace cs {

struct Image {
  Rgba color{1, 1, 1, 1};
  std::string sprite;
};

template <>
struct ControlTraits<Image> {
  static constexpr std::string_view key = "image";
  static constexpr std::string_view noun = "image";
  static constexpr std::array<std::string_view, 2> keys{"color", "sprite"};
  static void Read(Image& image, const ControlReader& in) {
    in.Read("color", image.color);
    if (in.Has("sprite")) in.At("sprite").ReadPicture(image.sprite);
  }
  static void Dump(const Image& image, std::string& line) {
    const Rgba& c = image.color;
    line += " color=" + FormatNumber(c.r) + ',' + FormatNumber(c.g) + ',' + FormatNumber(c.b) +
            ',' + FormatNumber(c.a);
  }
};

}  // namespace cs
