// Checks a picked file by the media rules (media_limits.h) and, when it passes, holds it in
// the storage until a record names it: a photo recognised by its first bytes, its declared
// size checked before it is decoded, then decoded, turned upright by its EXIF orientation and,
// when larger, downscaled to 1024 px on its long side (kept as PNG); a video recognised by its
// container (MP4, WebM) and kept as picked; a sound recognised by its first bytes, its declared
// length checked, then decoded, and kept as picked. What the user picked is never trusted: a
// refused file changes nothing.
#pragma once

#include <string>

#include "engine/controls.h"
#include "platform/headless/headless_storage.h"

namespace cs {

// `bytes` is the picked file's content, `fileName` its name as shown to the user.
PickedFile ImportPickedFile(const std::string& fileName, const std::string& bytes,
                            FilePicker::Accept accept, HeadlessStorage& storage);

// The picture `bytes` (as the storage keeps it) as a JPEG of at most
// media::kMaxLinkPictureSide pixels a side and `maxBytes` bytes: smaller and coarser until it
// fits; empty when it cannot be decoded or never fits.
std::string LinkPicture(const std::string& bytes, std::size_t maxBytes);

// A sound (a picked ringtone, a recorded line) checked as above: at most `maxSeconds` long,
// else refused with `tooLong`.
PickedFile ImportSound(const std::string& fileName, const std::string& bytes, int maxSeconds,
                       const char* tooLong, HeadlessStorage& storage);

// The file at `path`, picked: read only when it is a regular file, and never more than the
// limit for its kind plus one byte (a larger one is refused as too large), then checked as
// above. Raises ReadError with the reason ("it is a folder") when it cannot be read: missing,
// a folder, a device or a FIFO.
PickedFile ImportPickedPath(const std::string& path, FilePicker::Accept accept,
                            HeadlessStorage& storage);

}  // namespace cs
