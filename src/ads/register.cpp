#include "ads/register.h"

#include "ads/ads_manger.h"

namespace cs {

void RegisterAdsComponents(Registry& registry) {
  registry.Add<AdsManger>("AdsManger");
}

}  // namespace cs
