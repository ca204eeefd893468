// What a picked file must be before it replaces anything, and what the user is told when it
// is not. Every backend checks picks by these rules and gives these texts.
#pragma once

#include <cstddef>

namespace cs::media {

// A photo: at most 25 MB as picked; kept at most 1024 px on its long side.
inline constexpr std::size_t kMaxPhotoBytes = 25u * 1024u * 1024u;
inline constexpr int kMaxPhotoSide = 1024;
// A video: at most 100 MB, kept as picked.
inline constexpr std::size_t kMaxVideoBytes = 100u * 1024u * 1024u;

inline constexpr const char* kPhotoTooLarge =
    "This photo is larger than 25 MB. Pick a smaller one.";
inline constexpr const char* kNotAPicture = "This file is not a picture. Pick a photo.";
inline constexpr const char* kPictureUnreadable = "This picture cannot be opened. Pick another.";
inline constexpr const char* kVideoTooLarge =
    "This video is larger than 100 MB. Pick a shorter one.";
inline constexpr const char* kVideoUnplayable =
    "This video cannot be played here; the caller's picture is shown instead.";

}  // namespace cs::media
