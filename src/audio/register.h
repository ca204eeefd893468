/*
 * Declares the single call that registers the audio component types.
 */
#pragma once

#include "engine/registry.h"

namespace cs {

void RegisterAudioComponents(Registry& registry);

}  // namespace cs
