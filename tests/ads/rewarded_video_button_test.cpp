#include "ads/rewarded_video_button.h"

#include "ads_fixture.h"

namespace cs::testing {
namespace {

// The manager and a Load button that reveals the Watch button, as the menu has them.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManger", "fields": {
    "sdkInter1": "i1", "sdkInter2": "i2", "sdkInter3": "i3", "RewardedadUnitId": "rw"}}]},
  {"name": "Load", "rect": {}, "button": {"label": "Load", "onClick": [
    {"call": "AdsManger.InitializeRewardedAds", "target": "Ads"}, {"activate": "Watch"}]}},
  {"name": "Watch", "active": false, "rect": {}, "style": "button", "button": {"onClick": [
      {"call": "AdsManger.ShowRewardedVideo", "target": "Ads"},
      {"call": "RewardedVideoButton.Pressed", "target": "Watch"}]},
    "components": [{"type": "RewardedVideoButton", "fields": {
      "adUnitId": "rw", "readyLabel": "Watch", "loadingLabel": "Loading"}}]}]})";

class RewardedVideoButtonTest : public AdsTest {
 protected:
  void SetUp() override {
    StartUp(kScene);
    Run(0.5);  // the SDK has initialised
  }
  void Press(const std::string& path) {
    app.engine().Press(app.Object(path));
    app.Frames(1, kDt);
  }
  // The label and style the button shows.
  std::pair<std::string, std::string> Shown() {
    GameObject& watch = app.Object("Watch");
    return {watch.Get<Button>()->label, watch.style()};
  }
  const std::pair<std::string, std::string> kLoading{"Loading", "button busy"};
  const std::pair<std::string, std::string> kReady{"Watch", "button"};
};

TEST_F(RewardedVideoButtonTest, ShowsLoadingUntilTheVideoHasLoadedThenReady) {
  Press("Load");
  EXPECT_EQ(Shown(), kLoading);
  Run(0.9);
  EXPECT_EQ(Shown(), kLoading);
  Run(0.2);  // loads fill after one second
  EXPECT_EQ(Shown(), kReady);
}

TEST_F(RewardedVideoButtonTest, AFailedLoadKeepsLoadingWhileTheRetryIsPending) {
  sdk().ScriptRewardedLoad({false, SimulatedAdSdk::kNoFill, 0.1});
  Press("Load");
  Run(1.1);
  EXPECT_EQ(Shown(), kLoading);
  Run(2.1);  // the retry after two seconds fills
  EXPECT_EQ(Shown(), kReady);
}

TEST_F(RewardedVideoButtonTest, AWatchedVideoLeavesItReadyToAskAndTheNextPressLoads) {
  Press("Load");
  Run(1.1);
  Press("Watch");
  Run(0.1);
  ASSERT_TRUE(sdk().CompleteRewardedVideo());
  ASSERT_TRUE(sdk().CloseAd());
  Run(0.1);
  // Nothing loads after a watched video: the button offers to ask for the next one.
  EXPECT_EQ(Shown(), kReady);
  Press("Watch");
  EXPECT_EQ(Shown(), kLoading);
  Run(1.1);
  EXPECT_EQ(Shown(), kReady);
}

TEST_F(RewardedVideoButtonTest, FollowsItsOwnUnitOnly) {
  Press("Load");
  ads().OnRewardedAdLoadedEvent.Raise("other");
  EXPECT_EQ(Shown(), kLoading);
  Run(1.1);
  ads().OnRewardedAdDisplayedEvent.Raise("other");
  ads().OnRewardedAdFailedToDisplayEvent.Raise("other", SimulatedAdSdk::kDisplayFailed);
  EXPECT_EQ(Shown(), kReady);
  ads().OnRewardedAdFailedToDisplayEvent.Raise("rw", SimulatedAdSdk::kDisplayFailed);
  EXPECT_EQ(Shown(), kLoading);  // the manager reloads it at once
}

TEST_F(RewardedVideoButtonTest, AVideoLoadedBeforeTheButtonAppearsShowsReadyAtOnce) {
  Press("Load");
  app.LoadScene("again", kScene);
  Run(1.1);  // the first scene's video is still loaded in the SDK
  Press("Load");
  EXPECT_EQ(Shown(), kReady);
}

}  // namespace
}  // namespace cs::testing
