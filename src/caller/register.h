/*
 * Declares the one function that adds the caller components to a registry.
 */
#pragma once

#include "engine/registry.h"

namespace cs {

void RegisterCallerComponents(Registry& registry);

}  // namespace cs
