#include "platform/headless/exif_orientation.h"

#include <algorithm>
#include <cstdint>

namespace cs {

namespace {

// Reads big- or little-endian integers from TIFF data, 0 past its end.
struct TiffReader {
  std::string_view data;
  bool little;
  std::uint32_t U16(std::size_t at) const {
    if (at + 2 > data.size()) return 0;
    const auto a = static_cast<std::uint8_t>(data[at]), b = static_cast<std::uint8_t>(data[at + 1]);
    return little ? a | (b << 8) : (a << 8) | b;
  }
  std::uint32_t U32(std::size_t at) const {
    return little ? U16(at) | (U16(at + 2) << 16) : (U16(at) << 16) | U16(at + 2);
  }
};

// The orientation tag of the first image directory of TIFF data (the EXIF payload).
int TiffOrientation(std::string_view tiff) {
  if (tiff.size() < 8 || (tiff.substr(0, 2) != "II" && tiff.substr(0, 2) != "MM")) return 1;
  const TiffReader read{tiff, tiff[0] == 'I'};
  if (read.U16(2) != 42) return 1;
  const std::size_t directory = read.U32(4);
  const std::uint32_t entries = read.U16(directory);
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 2 + 12 * static_cast<std::size_t>(i);
    if (entry + 12 > tiff.size()) break;
    if (read.U16(entry) != 0x0112) continue;
    const std::uint32_t value = read.U16(entry + 8);  // a SHORT, held in the entry
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

}  // namespace

int ExifOrientation(std::string_view jpeg) {
  if (jpeg.substr(0, 2) != "\xFF\xD8") return 1;
  std::size_t at = 2;
  // Segments up to the image data: each a marker and a big-endian length that counts itself.
  while (at + 4 <= jpeg.size() && static_cast<std::uint8_t>(jpeg[at]) == 0xFF) {
    const auto marker = static_cast<std::uint8_t>(jpeg[at + 1]);
    if (marker == 0xDA || marker == 0xD9) break;  // start of scan, end of image
    const std::size_t length =
        (static_cast<std::uint8_t>(jpeg[at + 2]) << 8) | static_cast<std::uint8_t>(jpeg[at + 3]);
    if (length < 2 || at + 2 + length > jpeg.size()) break;
    const std::string_view body = jpeg.substr(at + 4, length - 2);
    if (marker == 0xE1 && body.substr(0, 6) == std::string_view("Exif\0\0", 6)) {
      return TiffOrientation(body.substr(6));
    }
    at += 2 + length;
  }
  return 1;
}

std::string Upright(const std::string& rgba, int width, int height, int orientation) {
  const bool swap = SwapsSides(orientation);
  const int outWidth = swap ? height : width, outHeight = swap ? width : height;
  std::string out(rgba.size(), '\0');
  // Each orientation is a choice of swapping the sides, then mirroring either axis.
  const bool flipX = orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
  const bool flipY = orientation == 3 || orientation == 4 || orientation == 6 || orientation == 7;
  for (int y = 0; y < outHeight; ++y) {
    for (int x = 0; x < outWidth; ++x) {
      const int u = swap ? y : x, v = swap ? x : y;
      const int sx = flipX ? width - 1 - u : u, sy = flipY ? height - 1 - v : v;
      const std::size_t from = (static_cast<std::size_t>(sy) * width + sx) * 4;
      const std::size_t to = (static_cast<std::size_t>(y) * outWidth + x) * 4;
      std::copy_n(rgba.data() + from, 4, out.data() + to);
    }
  }
  return out;
}

}  // namespace cs
