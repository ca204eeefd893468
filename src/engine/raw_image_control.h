// Shows a texture: the live camera picture, or the scene's placeholder picture until a
// component gives it one.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/texture.h"
#include "engine/control_traits.h"

namespace cs {

struct RawImage {
  std::string placeholder;  // asset name of the picture shown while no texture is set
  std::shared_ptr<Texture> texture;
};

template <>
struct ControlTraits<RawImage> {
  static constexpr std::string_view key = "rawImage";
  static constexpr std::string_view noun = "raw image";
  static constexpr std::array<std::string_view, 1> keys{"placeholder"};
  static void Read(RawImage& raw, const ControlReader& in) {
    if (in.Has("placeholder")) in.At("placeholder").ReadPicture(raw.placeholder);
  }
  // A stored picture or video as `media:KEY`, the camera as `live`, else `none`.
  static void Dump(const RawImage& raw, std::string& line);
};

}  // namespace cs
