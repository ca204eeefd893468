#include "ads/register.h"

namespace cs {

void RegisterAdsComponents(Registry&) {}

}  // namespace cs
