#pragma once

#include "platform/registry.h"

namespace cs {

void RegisterAudioComponents(Registry& registry);

}  // namespace cs
