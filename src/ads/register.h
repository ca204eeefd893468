#pragma once

#include "platform/registry.h"

namespace cs {

void RegisterAdsComponents(Registry& registry);

}  // namespace cs
