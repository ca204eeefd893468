/*
 * Turns the bytes of a picked file into a PickedFile, either filled in and backed by the storage
 * or carrying the reason it was refused. ImportPickedPath reads the file and passes it to
 * ImportPickedFile, which chooses the photo, video or sound import; the recorder enters at
 * ImportSound directly. Each import runs its cheap checks on size and first bytes before any
 * decoding, and adds to the storage as its last step, so a refusal leaves nothing behind.
 * LinkPicture stands apart: it shrinks a picture to a byte budget and stores nothing.
 */
#include "platform/headless/headless_media.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "base/excerpt.h"
#include "base/read_error.h"
#include "dsp/sound_file.h"
#include "platform/headless/exif_orientation.h"
#include "platform/headless/store_files.h"
#include "platform/media_limits.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace cs {

namespace {

// Pixels from stb_image go back through its own free function, so the unique_ptr holders below
// release them on every early return.
struct StbFree {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// A non-empty error is what marks a refusal; HeadlessRecorder::Finish tells the two outcomes apart
// by it.
PickedFile Refused(const std::string& fileName, const char* why) {
  PickedFile file;
  file.fileName = fileName;
  file.error = why;
  return file;
}

// The big-endian 32-bit number at `at` (the PNG header's width and height).
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  // Does no bounds check: the caller must have at + 4 bytes. ImportPhoto asks for 24 bytes before
  // it reads at 16 and 20.
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

PickedFile ImportPhoto(const std::string& fileName, const std::string& bytes,
                       HeadlessStorage& storage) {
  if (bytes.size() > media::kMaxPhotoBytes) return Refused(fileName, media::kPhotoTooLarge);
  const char* kind = media::KindOf(bytes, media::kPhotoSignatures);
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (kind == nullptr) return Refused(fileName, media::kNotAPicture);
  // The declared size, read from the header: a small file can claim a huge picture (one too
  // large for the decoder's own header check among them).
  if (std::string_view(kind) == "PNG" && bytes.size() >= 24) {
    // A declared side above INT32_MAX would turn negative as an int and upset the pixel count, so
    // it is capped first.
    width = static_cast<int>(std::min<std::uint32_t>(BigEndian32(bytes, 16), INT32_MAX));
    height = static_cast<int>(std::min<std::uint32_t>(BigEndian32(bytes, 20), INT32_MAX));
  } else if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    return Refused(fileName, media::kPictureUnreadable);
  }
  // Multiplied in 64 bits: 100000 x 100000 is 10000000000, which a 32-bit product could not hold.
  // A zero side passes here and is refused after the decode.
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) >
      media::kMaxPhotoPixels) {
    return Refused(fileName, media::kPictureTooManyPixels);
  }
  // Asks for 4 channels whatever the file has, so the buffer is RGBA throughout; `channels` only
  // receives the file's own count.
  std::unique_ptr<unsigned char, StbFree> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4));
  if (!pixels || width <= 0 || height <= 0) return Refused(fileName, media::kPictureUnreadable);

  const int side = std::max(width, height);
  // With a limit of 1024, a 4000 x 3000 photo gets scale 0.256 and becomes 1024 x 768. Adding 0.5
  // rounds to the nearest pixel, and the floor of 1 keeps a very thin picture from losing a side:
  // 5000 x 1 would otherwise round to a height of 0... 1 x 0.2048 + 0.5 truncates to 0.
  const double scale = side > media::kMaxPhotoSide ? double(media::kMaxPhotoSide) / side : 1.0;
  const int scaledWidth = std::max(1, static_cast<int>(width * scale + 0.5));
  const int scaledHeight = std::max(1, static_cast<int>(height * scale + 0.5));
  std::string scaled(static_cast<std::size_t>(scaledWidth) * scaledHeight * 4, '\0');
  if (scale < 1.0) {
    auto* out = reinterpret_cast<unsigned char*>(scaled.data());
    if (!stbir_resize_uint8(pixels.get(), width, height, 0, out, scaledWidth, scaledHeight, 0, 4)) {
      return Refused(fileName, media::kPictureUnreadable);
    }
  } else {
    std::copy_n(pixels.get(), scaled.size(), scaled.data());
  }
  // Frees the full-size picture before the turned copy and the PNG are built, which keeps peak
  // memory down.
  pixels.reset();
  // Read from the original bytes, because the decoded pixels are as stored and the PNG written
  // below carries no EXIF. Turning after the downscale moves fewer pixels and keeps the long side
  // within the limit: orientation 6 makes 1024 x 768 into 768 x 1024.
  const int orientation = std::string_view(kind) == "JPEG" ? ExifOrientation(bytes) : 1;
  const std::string upright = Upright(scaled, scaledWidth, scaledHeight, orientation);
  const int outWidth = SwapsSides(orientation) ? scaledHeight : scaledWidth;
  const int outHeight = SwapsSides(orientation) ? scaledWidth : scaledHeight;
  std::string png;
  const auto append = [](void* context, void* chunk, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(chunk), size);
  };
  if (!stbi_write_png_to_func(append, &png, outWidth, outHeight, 4, upright.data(), outWidth * 4)) {
    return Refused(fileName, media::kPictureUnreadable);
  }
  PickedFile file;
  file.fileName = fileName;
  file.width = outWidth;
  file.height = outHeight;
  file.media = storage.AddPicked(std::move(png));
  return file;
}

PickedFile ImportVideo(const std::string& fileName, const std::string& bytes,
                       HeadlessStorage& storage) {
  if (bytes.size() > media::kMaxVideoBytes) return Refused(fileName, media::kVideoTooLarge);
  // Only the leading bytes are checked; the video is not decoded, so no width, height or length is
  // filled in here.
  if (media::KindOf(bytes, media::kVideoSignatures) == nullptr) {
    return Refused(fileName, media::kNotAVideo);
  }
  PickedFile file;
  file.fileName = fileName;
  file.media = storage.AddPicked(bytes);
  return file;
}

}  // namespace

PickedFile ImportSound(const std::string& fileName, const std::string& bytes, int maxSeconds,
                       const char* tooLong, HeadlessStorage& storage) {
  if (bytes.size() > media::kMaxSoundBytes) return Refused(fileName, media::kSoundTooLarge);
  if (media::KindOf(bytes, media::kSoundSignatures) == nullptr) {
    return Refused(fileName, media::kNotASound);
  }
  AudioClip clip;
  // Both the length check and the decode are inside the try, so a ReadError from either becomes a
  // refusal.
  try {
    // The length its header declares first: a small compressed file can hold hours.
    if (SoundSeconds(bytes) > maxSeconds) return Refused(fileName, tooLong);
    clip = ReadSoundBytes(bytes);
  } catch (const ReadError&) {
    return Refused(fileName, media::kSoundCannotPlay);
  }
  if (clip.frames() == 0) return Refused(fileName, media::kSoundCannotPlay);
  PickedFile file;
  file.fileName = fileName;
  // Multiplies before dividing to keep the part below a second: 12000 frames at 8000 Hz give 1500
  // ms.
  file.milliseconds = static_cast<int>(clip.frames() * 1000 / clip.sampleRate);
  file.media = storage.AddPicked(bytes);
  return file;
}

PickedFile ImportPickedFile(const std::string& fileName, const std::string& bytes,
                            FilePicker::Accept accept, HeadlessStorage& storage) {
  switch (accept) {
    case FilePicker::Accept::Image:
      return ImportPhoto(fileName, bytes, storage);
    case FilePicker::Accept::Video:
      return ImportVideo(fileName, bytes, storage);
    case FilePicker::Accept::Sound:
      break;
  }
  return ImportSound(fileName, bytes, media::kMaxRingtoneSeconds, media::kRingtoneTooLong, storage);
}

std::string LinkPicture(const std::string& bytes, std::size_t maxBytes) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int width = 0, height = 0, channels = 0;
  // Decoded to 3 channels, as JPEG has no alpha.
  std::unique_ptr<unsigned char, StbFree> pixels(
      stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, 3));
  if (!pixels || width <= 0 || height <= 0) return {};
  const auto append = [](void* context, void* chunk, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(chunk), size);
  };
  // Were the largest side 600, the sides tried would be 600, 500, 400, 300 and 200. Quality falls
  // from 80 to 20 at each side before the next smaller one, so size is kept in preference to
  // quality.
  for (int side = media::kMaxLinkPictureSide; side >= media::kMaxLinkPictureSide / 3;
       side -= media::kMaxLinkPictureSide / 6) {
    // Each try scales the original pixels, so losses do not add up. The cap of 1.0 stops a small
    // picture from being enlarged.
    const double scale = std::min(1.0, double(side) / std::max(width, height));
    const int w = std::max(1, static_cast<int>(width * scale + 0.5));
    const int h = std::max(1, static_cast<int>(height * scale + 0.5));
    std::string small(static_cast<std::size_t>(w) * h * 3, '\0');
    auto* out = reinterpret_cast<unsigned char*>(small.data());
    if (!stbir_resize_uint8(pixels.get(), width, height, 0, out, w, h, 0, 3)) return {};
    for (int quality = 80; quality >= 20; quality -= 20) {
      std::string jpeg;
      if (!stbi_write_jpg_to_func(append, &jpeg, w, h, 3, small.data(), quality)) return {};
      if (jpeg.size() <= maxBytes) return jpeg;
    }
  }
  return {};
}

PickedFile ImportPickedPath(const std::string& path, FilePicker::Accept accept,
                            HeadlessStorage& storage) {
  struct Limit {
    std::size_t bytes;
    const char* tooLarge;
  };
  const Limit limit =
      accept == FilePicker::Accept::Image   ? Limit{media::kMaxPhotoBytes, media::kPhotoTooLarge}
      : accept == FilePicker::Accept::Video ? Limit{media::kMaxVideoBytes, media::kVideoTooLarge}
                                            : Limit{media::kMaxSoundBytes, media::kSoundTooLarge};
  // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path is the
  // name.
  const std::string fileName = path.substr(path.find_last_of('/') + 1);
  FileContent file = ReadRegularFile(path, limit.bytes);
  switch (file.fault) {
    case FileContent::Fault::None:
      return ImportPickedFile(fileName, file.bytes, accept, storage);
    case FileContent::Fault::TooLarge:
      return Refused(fileName, limit.tooLarge);
    // Other faults are thrown rather than returned as a refusal, so callers must handle both ways
    // of failing.
    default:
      throw ReadError(file.reason);
  }
}

}  // namespace cs
