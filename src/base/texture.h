// Something a raw image can show: a live camera picture or stored media. The camera service
// and the storage service hand out the two kinds.
#pragma once

namespace cs {

class CameraTexture;
class MediaTexture;

class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // This texture as what it is, else nullptr (the web module has no dynamic_cast).
  virtual const CameraTexture* camera() const { return nullptr; }
  virtual const MediaTexture* media() const { return nullptr; }
};

}  // namespace cs
