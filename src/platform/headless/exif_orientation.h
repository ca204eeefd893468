// The orientation a JPEG's EXIF data gives its picture, and the picture turned upright by it.
#pragma once

#include <string>
#include <string_view>

namespace cs {

// The EXIF orientation (1-8) of the JPEG file `jpeg`; 1 (as stored) when it has none or the
// data is damaged. 2-4 mirror or turn the picture half round; 5-8 also swap its sides.
int ExifOrientation(std::string_view jpeg);

// Whether an orientation swaps the picture's width and height.
inline bool SwapsSides(int orientation) {
  return orientation >= 5 && orientation <= 8;
}

// `rgba` (width x height, 4 bytes a pixel) as it shows when turned by `orientation`; its
// sides swapped when SwapsSides(orientation).
std::string Upright(const std::string& rgba, int width, int height, int orientation);

}  // namespace cs
