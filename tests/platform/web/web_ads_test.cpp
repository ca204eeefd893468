// The test ads on the page: each full-screen ad shown as its kind, and the page's close and
// watched-to-the-end reaching the network whose ad is on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ad_mediation_sdk.h"
#include "platform/adsim/ad_simulation.h"
#include "platform/secondary_ad_network.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

using Lines = std::vector<std::string>;

class WebAdsTest : public ::testing::Test {
 protected:
  WebAdsTest() {
    web.backend().adSimulation().Configure(AdSimSettings{});
    web.LoadScene(R"({"objects": [{"name": "Nothing"}]})");
    Run();
  }
  // Long enough for any load or initialisation; the page's ad calls since the last Run.
  Lines Run() {
    for (int frame = 0; frame < 30; ++frame) web.engine().Frame(0.1f);
    Lines calls = Page().Calls("ad_");
    Page().Take();
    return calls;
  }
  SimulatedAdSdk& sdk() { return web.backend().adSimulation().sdk; }
  SimulatedAdNetwork& net2() { return web.backend().adSimulation().net2; }

  WebEngine web;
};

TEST_F(WebAdsTest, TheRewardedVideoWatchedAndClosedOnThePageReachesTheSdk) {
  auto& ads = web.engine().service<AdMediationSdk>();
  ads.SetSdkKey(std::string(86, 'k'));
  ads.InitializeSdk();
  Run();
  ads.LoadRewardedAd("reward-unit");
  Run();
  ads.ShowRewardedAd("reward-unit");
  EXPECT_EQ(Run(), (Lines{"ad_full_screen rewarded reward-unit"}));
  web.backend().adPresenter().RewardedVideoWatched();
  EXPECT_FALSE(sdk().CompleteRewardedVideo()) << "the page's watched-to-the-end counted once";
  web.backend().adPresenter().Close();
  EXPECT_FALSE(sdk().adOnScreen());
  EXPECT_EQ(Run(), (Lines{"ad_full_screen_closed"}));
}

TEST_F(WebAdsTest, TheSecondaryNetworksAdClosedOnThePageReachesThatNetwork) {
  auto& network = web.engine().service<SecondaryAdNetwork>();
  network.Init("key", {"placement"});
  Run();
  net2().ScriptReady(true);
  network.ShowInterstitial("placement");
  EXPECT_EQ(Run(), (Lines{"ad_full_screen secondary placement"}));
  web.backend().adPresenter().Close();
  EXPECT_FALSE(net2().adOnScreen());
  EXPECT_EQ(Run(), (Lines{"ad_full_screen_closed"}));
}

}  // namespace
}  // namespace cs::testing
