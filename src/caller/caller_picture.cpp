/*
 * Chooses between video, photo and avatar for a caller and applies the choice to an image. The
 * picture, its ratio and its face height all go through the same selection, so they agree when
 * given the same profile and `video`.
 */
#include "caller/caller_picture.h"

#include <memory>

#include "platform/storage_service.h"

namespace cs {

namespace {

const StoredMedia* Shown(const CallerProfile& profile, bool video) {
  if (video && !profile.video.key.empty()) return &profile.video;
  if (profile.usesPhoto()) return &profile.photo;
  return nullptr;
}

}  // namespace

void ShowCallerPicture(RawImage& image, const CallerProfile& profile, bool video) {
  // When the photo is chosen, avatar is 3, one past the end of kAvatars, so the first sprite
  // serves as the placeholder.
  const int avatar = profile.avatar < static_cast<int>(kAvatars.size()) ? profile.avatar : 0;
  image.placeholder = kAvatars[avatar].sprite;
  const StoredMedia* media = Shown(profile, video);
  // A texture that already has the wanted key is kept, so repeated calls do not create it anew.
  const MediaTexture* current = image.texture ? image.texture->media() : nullptr;
  if (media == nullptr) {
    image.texture.reset();
  } else if (current == nullptr || current->key() != media->key) {
    image.texture = std::make_shared<MediaTexture>(media->key, media == &profile.video,
                                                   media->width, media->height);
  }
}

float CallerPictureRatio(const CallerProfile& profile, bool video) {
  const StoredMedia* media = Shown(profile, video);
  if (media == nullptr || media->width <= 0 || media->height <= 0) return 1.0f;
  return static_cast<float>(media->width) / static_cast<float>(media->height);
}

float CallerPictureFaceHeight(const CallerProfile& profile, bool video) {
  return Shown(profile, video) == nullptr ? 0.5f : 0.35f;
}

}  // namespace cs
