// Puts the caller's picture on a raw image: the video when there is one (and `video` is
// wanted), else the photo when it is chosen, else the chosen avatar as the placeholder.
#pragma once

#include "caller/caller_profile.h"
#include "engine/controls.h"

namespace cs {

void ShowCallerPicture(RawImage& image, const CallerProfile& profile, bool video);

// Width / height of what ShowCallerPicture shows; 1 for an avatar or an unknown size.
float CallerPictureRatio(const CallerProfile& profile, bool video);

}  // namespace cs
