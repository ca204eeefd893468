#pragma once

#include "platform/registry.h"

namespace cs {

void RegisterCallComponents(Registry& registry);

}  // namespace cs
