/*
 * Writes a raw image's texture into its dump line, telling stored media apart from any other
 * texture.
 */
#include "engine/raw_image_control.h"

#include "platform/storage_service.h"

namespace cs {

void ControlTraits<RawImage>::Dump(const RawImage& raw, std::string& line) {
  line += " texture=";
  if (const MediaTexture* media = raw.texture ? raw.texture->media() : nullptr) {
    line += "media:" + media->key();
  } else {
    line += raw.texture ? "live" : "none";
  }
}

}  // namespace cs
