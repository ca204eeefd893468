// Checks a picked file by the media rules (media_limits.h) and, when it passes, holds it in
// the storage until a record names it: a photo decoded and, when larger, downscaled to
// 1024 px on its long side (kept as PNG); a video recognised by its container (MP4, WebM) and
// kept as picked. What the user picked is never trusted: a refused file changes nothing.
#pragma once

#include <string>

#include "engine/controls.h"
#include "platform/headless/headless_storage.h"

namespace cs {

// `bytes` is the picked file's content, `fileName` its name as shown to the user.
PickedFile ImportPickedFile(const std::string& fileName, const std::string& bytes,
                            FilePicker::Accept accept, HeadlessStorage& storage);

}  // namespace cs
