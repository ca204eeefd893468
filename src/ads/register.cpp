/*
 * Adds the three ad component types to the registry, each under the name of its class.
 */
#include "ads/register.h"

#include "ads/ad_pacing.h"
#include "ads/ads_manger.h"
#include "ads/rewarded_video_button.h"

namespace cs {

void RegisterAdsComponents(Registry& registry) {
  registry.Add<AdPacing>("AdPacing");
  registry.Add<AdsManger>("AdsManger");
  registry.Add<RewardedVideoButton>("RewardedVideoButton");
}

}  // namespace cs
