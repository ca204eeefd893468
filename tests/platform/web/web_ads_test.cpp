// The test ads on the page: each full-screen ad shown as its kind, the rewarded video's
// countdown on the engine's clock with its reward, and the page's close reaching the network
// whose ad is on screen.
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
    // Lets start-up finish and drops its calls, so the first Run of a test returns only what that
    // test caused.
    Run();
  }
  // Long enough for any load or initialisation; the page's ad calls since the last Run.
  Lines Run() {
    // Thirty frames of 0.1 s pass three seconds of engine time, which the countdown expectations
    // below rely on.
    for (int frame = 0; frame < 30; ++frame) web.engine().Frame(0.1f);
    Lines calls = Page().Calls("ad_");
    // Calls only copies, so without emptying the log the next Run would return these lines again.
    Page().Take();
    return calls;
  }
  SimulatedAdSdk& sdk() { return web.backend().adSimulation().sdk; }
  SimulatedAdNetwork& net2() { return web.backend().adSimulation().net2; }

  WebEngine web;
};

TEST_F(WebAdsTest, TheRewardedVideoCountedDownRewardsOnceAndTheCloseOnThePageReachesTheSdk) {
  auto& ads = web.engine().service<AdMediationSdk>();
  ads.SetSdkKey(std::string(86, 'k'));
  ads.InitializeSdk();
  Run();
  ads.LoadRewardedAd("reward-unit");
  Run();
  ads.ShowRewardedAd("reward-unit");
  // Three seconds of frames, then three more.
  EXPECT_EQ(Run(), (Lines{"ad_full_screen rewarded reward-unit", "ad_countdown 5", "ad_countdown 4",
                          "ad_countdown 3", "ad_countdown 2"}));
  EXPECT_EQ(Run(), (Lines{"ad_countdown 1", "ad_countdown 0"}));
  EXPECT_FALSE(sdk().CompleteRewardedVideo()) << "the countdown's reward counted once";
  // Plays the page's own close, which has to travel back through the presenter for the SDK to give
  // up its ad.
  web.backend().adPresenter().Close();
  EXPECT_FALSE(sdk().adOnScreen());
  EXPECT_EQ(Run(), (Lines{"ad_full_screen_closed"}));
}

TEST_F(WebAdsTest, TheRewardedVideoTellsEveryWholeSecondInFramesOfAnyLength) {
  // Tenths and sixtieths of a second have no exact binary form, so their sums can miss a whole
  // second by a hair; 0.5 and 0.25 add up exactly.
  for (const double frame : {0.1, 1.0 / 60.0, 0.5, 0.25}) {
    // Drops the countdown of the previous frame length, since the checks below read the whole log.
    Page().Take();
    web.backend().adPresenter().FullScreenAdShown(AdFormat::Rewarded, "unit");
    // Adding 0.5 rounds to the nearest count, so a quotient a hair under 60 still gives 60 frames,
    // not 59.
    const int perSecond = static_cast<int>(1 / frame + 0.5);
    for (int second = 1; second <= WebAdPresenter::kRewardSeconds; ++second) {
      for (int i = 0; i < perSecond; ++i) web.backend().Step(frame);
      // The newest line must already show the second just completed: after second 1 it is
      // "ad_countdown 4", after second 5 "ad_countdown 0".
      EXPECT_EQ(Page().Calls("ad_countdown").back(),
                "ad_countdown " + std::to_string(WebAdPresenter::kRewardSeconds - second))
          << frame << " s frames, after " << second << " s";
    }
    // One more frame after zero must add no further line.
    web.backend().Step(frame);
    EXPECT_EQ(Page().Calls("ad_countdown"),
              (Lines{"ad_countdown 5", "ad_countdown 4", "ad_countdown 3", "ad_countdown 2",
                     "ad_countdown 1", "ad_countdown 0"}))
        << frame << " s frames";
  }
}

TEST_F(WebAdsTest, AClosedOrNonRewardedAdCountsNothing) {
  WebAdPresenter& presenter = web.backend().adPresenter();
  presenter.FullScreenAdShown(AdFormat::Rewarded, "unit");
  web.backend().Step(1);
  presenter.FullScreenAdClosed(AdFormat::Rewarded, "unit");
  presenter.FullScreenAdShown(AdFormat::Interstitial, "other");
  for (int i = 0; i < 10; ++i) web.backend().Step(1);
  EXPECT_EQ(Page().Calls("ad_countdown"), (Lines{"ad_countdown 5", "ad_countdown 4"}));
}

TEST_F(WebAdsTest, TheSecondaryNetworksAdClosedOnThePageReachesThatNetwork) {
  auto& network = web.engine().service<SecondaryAdNetwork>();
  network.Init("key", {"placement"});
  Run();
  // The network's script has to be reported ready before the show, and the Run above has already
  // dropped the calls of initialisation.
  net2().ScriptReady(true);
  network.ShowInterstitial("placement");
  EXPECT_EQ(Run(), (Lines{"ad_full_screen secondary placement"}));
  // The same Close as for the SDK's ad; here it must reach the secondary network, because that
  // one's ad is showing.
  web.backend().adPresenter().Close();
  EXPECT_FALSE(net2().adOnScreen());
  EXPECT_EQ(Run(), (Lines{"ad_full_screen_closed"}));
}

}  // namespace
}  // namespace cs::testing
