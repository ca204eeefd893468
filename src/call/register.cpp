#include "call/register.h"

namespace cs {

void RegisterCallComponents(Registry&) {}

}  // namespace cs
