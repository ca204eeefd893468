// Every component type of the app, registered under its name.
#pragma once

#include "engine/registry.h"

namespace cs {

void RegisterAppComponents(Registry& registry);

}  // namespace cs
