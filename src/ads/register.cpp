#include "ads/register.h"

#include "ads/ads_manger.h"
#include "ads/rewarded_video_button.h"

namespace cs {

void RegisterAdsComponents(Registry& registry) {
  registry.Add<AdsManger>("AdsManger");
  registry.Add<RewardedVideoButton>("RewardedVideoButton");
}

}  // namespace cs
