#include "platform/headless/headless_media.h"

#include <algorithm>
#include <memory>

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

struct StbFree {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

PickedFile Refused(const std::string& fileName, const char* why) {
  PickedFile file;
  file.fileName = fileName;
  file.error = why;
  return file;
}

PickedFile ImportPhoto(const std::string& fileName, const std::string& bytes,
                       HeadlessStorage& storage) {
  if (bytes.size() > media::kMaxPhotoBytes) return Refused(fileName, media::kPhotoTooLarge);
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    return Refused(fileName, media::kNotAPicture);
  }
  std::unique_ptr<unsigned char, StbFree> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4));
  if (!pixels || width <= 0 || height <= 0) return Refused(fileName, media::kPictureUnreadable);

  const int side = std::max(width, height);
  const double scale = side > media::kMaxPhotoSide ? double(media::kMaxPhotoSide) / side : 1.0;
  const int outWidth = std::max(1, static_cast<int>(width * scale + 0.5));
  const int outHeight = std::max(1, static_cast<int>(height * scale + 0.5));
  std::string png;
  const unsigned char* source = pixels.get();
  std::string resized;
  if (scale < 1.0) {
    resized.resize(static_cast<std::size_t>(outWidth) * outHeight * 4);
    auto* out = reinterpret_cast<unsigned char*>(resized.data());
    if (!stbir_resize_uint8(source, width, height, 0, out, outWidth, outHeight, 0, 4)) {
      return Refused(fileName, media::kPictureUnreadable);
    }
    source = out;
  }
  const auto append = [](void* context, void* chunk, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(chunk), size);
  };
  if (!stbi_write_png_to_func(append, &png, outWidth, outHeight, 4, source, outWidth * 4)) {
    return Refused(fileName, media::kPictureUnreadable);
  }
  PickedFile file;
  file.fileName = fileName;
  file.width = outWidth;
  file.height = outHeight;
  file.media = storage.AddPicked(std::move(png));
  return file;
}

// MP4 (an 'ftyp' box first) or WebM/Matroska (the EBML magic).
bool IsVideoContainer(const std::string& bytes) {
  return (bytes.size() >= 12 && bytes.compare(4, 4, "ftyp") == 0) ||
         (bytes.size() >= 4 && bytes.compare(0, 4, "\x1A\x45\xDF\xA3") == 0);
}

PickedFile ImportVideo(const std::string& fileName, const std::string& bytes,
                       HeadlessStorage& storage) {
  if (bytes.size() > media::kMaxVideoBytes) return Refused(fileName, media::kVideoTooLarge);
  if (!IsVideoContainer(bytes)) return Refused(fileName, media::kVideoUnplayable);
  PickedFile file;
  file.fileName = fileName;
  file.media = storage.AddPicked(bytes);
  return file;
}

}  // namespace

PickedFile ImportPickedFile(const std::string& fileName, const std::string& bytes,
                            FilePicker::Accept accept, HeadlessStorage& storage) {
  return accept == FilePicker::Accept::Image ? ImportPhoto(fileName, bytes, storage)
                                             : ImportVideo(fileName, bytes, storage);
}

}  // namespace cs
