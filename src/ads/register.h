/*
 * Declares the one call that registers the ad component types.
 */
#pragma once

#include "engine/registry.h"

namespace cs {

void RegisterAdsComponents(Registry& registry);

}  // namespace cs
