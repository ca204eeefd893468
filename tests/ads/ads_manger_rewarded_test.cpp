/*
 * Tests showing and loading rewarded videos and the callbacks that InitializeRewardedAds
 * subscribes. Until that call the SDK's rewarded events are traced but the manager does not answer
 * them. Single callbacks are tested by raising events directly, a whole video by driving the
 * simulated SDK.
 */
#include "ads_fixture.h"

namespace cs::testing {
namespace {

using Calls = std::vector<std::string>;

TEST_F(AdsTest, ShowRewardedVideoShowsAReadyVideoOrAsksForOne) {
  StartUpInitialized();
  app.ClearTrace();
  manager().ShowRewardedVideo();
  // Start-up loads interstitials but no rewarded video, so this first call finds none ready and
  // asks for one.
  EXPECT_EQ(AdCalls(), (Calls{"ads.isRewardedReady \"rw\" false", "ads.loadRewarded \"rw\""}));
  Run(1.1);
  app.ClearTrace();
  manager().ShowRewardedVideo();
  EXPECT_EQ(AdCalls(), (Calls{"ads.isRewardedReady \"rw\" true", "ads.showRewarded \"rw\""}));
  Run(0.1);
  EXPECT_EQ(app.Count(TraceKind::Event, "ads.rewardedDisplayed \"rw\""), 1u);
}

TEST_F(AdsTest, WithoutInitializeRewardedAdsNoRewardedOutcomeIsAnswered) {
  sdk().ScriptRewardedLoad({false, -1001, std::nullopt});
  StartUpInitialized();
  manager().ShowRewardedVideo();
  app.ClearTrace();
  // Five seconds cover the failed load and the 2-second retry that a subscribed callback would
  // have scheduled. The first load was cleared from the trace, so any load counted below would be
  // a retry.
  Run(5);
  EXPECT_EQ(app.Count(TraceKind::Event, "ads.rewardedLoadFailed \"rw\" -1001"), 1u);
  EXPECT_EQ(CallCount("ads.loadRewarded \"rw\""), 0u);  // no retry
}

TEST_F(AdsTest, ARewardedDisplayFailureReloadsAtOnceAndARewardChangesNothing) {
  StartUpInitialized();
  manager().InitializeRewardedAds();
  ads().OnRewardedAdLoadFailedEvent.Raise("rw", 204);  // the count is now 1
  app.ClearTrace();
  ads().OnRewardedAdFailedToDisplayEvent.Raise("rw", -24);
  EXPECT_EQ(AdCalls(), (Calls{"ads.loadRewarded \"rw\""}));
  ads().OnRewardedAdReceivedRewardEvent.Raise("rw", AdReward{"coins", 5});
  ads().OnRewardedAdHiddenEvent.Raise("rw");
  ads().OnRewardedAdDisplayedEvent.Raise("rw");
  ads().OnRewardedAdClickedEvent.Raise("rw");
  // Still the one load from the display failure; the four events above add no call.
  EXPECT_EQ(AdCalls(), (Calls{"ads.loadRewarded \"rw\""}));
  EXPECT_TRUE(app.Texts(TraceKind::Log).empty());
  ads().OnRewardedAdLoadFailedEvent.Raise("rw", 204);
  // The count goes from 1 to 2, hence 4 seconds; a reset would give 2, and a counted display
  // failure 8.
  EXPECT_EQ(LastDelay("LoadRewardedAd"), 4);  // the display failure left the count at 1
}

TEST_F(AdsTest, AWatchedVideoGrantsItsRewardEventsAndNoLoadFollowsTheClose) {
  StartUpInitialized();
  manager().InitializeRewardedAds();
  Run(1.1);
  manager().ShowRewardedVideo();
  Run(0.1);
  ASSERT_TRUE(sdk().CompleteRewardedVideo());
  EXPECT_FALSE(sdk().CompleteRewardedVideo());  // once per video
  ASSERT_TRUE(sdk().CloseAd());
  // The reward and hidden events are raised on later frames, so clearing here keeps both in view.
  app.ClearTrace();
  Run(0.1);
  EXPECT_EQ(app.Texts(TraceKind::Event),
            (std::vector<std::string>{"ads.rewardReceived \"rw\" \"test reward\" 1",
                                      "ads.rewardedHidden \"rw\""}));
  EXPECT_EQ(AdCalls(), Calls{});
}

}  // namespace
}  // namespace cs::testing
