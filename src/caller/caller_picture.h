// Puts the caller's picture on a raw image: the video when there is one (and `video` is
// wanted), else the photo when it is chosen, else the chosen avatar as the placeholder.
#pragma once

#include "caller/caller_profile.h"
#include "engine/controls.h"

namespace cs {

void ShowCallerPicture(RawImage& image, const CallerProfile& profile, bool video);

// Width / height of what ShowCallerPicture shows; 1 for an avatar or an unknown size.
float CallerPictureRatio(const CallerProfile& profile, bool video);

// Where a face is likely to be in what ShowCallerPicture shows, as a fraction of its height
// from the top: in the upper part of a photo or video (as people frame one), in the middle of
// an avatar. A screen wider than the picture keeps that part in view (the fitter's alignY).
float CallerPictureFaceHeight(const CallerProfile& profile, bool video);

}  // namespace cs
