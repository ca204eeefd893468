/*
 * Declares the function that adds the call components to a registry.
 */
#pragma once

#include "engine/registry.h"

namespace cs {

void RegisterCallComponents(Registry& registry);

}  // namespace cs
