/*
 * Tests the manager's banner operations and its debugger call. The trace is cleared after
 * start-up, so the expected lists hold just what the operations themselves add.
 */
#include "ads_fixture.h"

namespace cs::testing {
namespace {

using Calls = std::vector<std::string>;

TEST_F(AdsTest, BannerOperationsAskTheSdkThenLogTheirLine) {
  StartUp();
  app.ClearTrace();
  manager().HideBanner();  // nothing showed it first
  manager().ShowBanner();
  manager().ShowBanner();
  EXPECT_EQ(app.Lines(),
            (std::vector<std::string>{
                "call ads.hideBanner \"bn\"",
                "warn ads: banner unit \"bn\" was never created; a default banner at the bottom "
                "of the screen stands in for it",
                "log hide banner", "call ads.showBanner \"bn\"", "log show banner",
                "call ads.showBanner \"bn\"", "log show banner"}));
  EXPECT_TRUE(sdk().bannerShown("bn"));
}

TEST_F(AdsTest, BannerOperationsPassAnEmptyUnitOnUnchanged) {
  app.LoadScene("bare", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManger"}]}]})");
  // One frame creates the component but leaves its start-up routine at the opening wait.
  app.Frames(1, kDt);
  app.ClearTrace();
  manager().ShowBanner();
  manager().HideBanner();
  EXPECT_EQ(CallCount("ads.showBanner \"\""), 1u);
  EXPECT_EQ(CallCount("ads.hideBanner \"\""), 1u);
  EXPECT_EQ(app.Texts(TraceKind::Log), (std::vector<std::string>{"show banner", "hide banner"}));
}

TEST_F(AdsTest, TestIntegrationOpensTheDebuggerWithTheManagersCounters) {
  sdk().ScriptInterstitialLoad("i2", {false, 204, std::nullopt});
  sdk().ScriptInterstitialLoad("i1", {false, 204, std::nullopt});
  StartUpInitialized();
  // Long enough for the loads to end: i2 and i1 fail, which brings the shared count to 2 and sets
  // one reload 4 seconds ahead. That reload is not due yet, so it is listed as pending.
  Run(1.1);
  app.ClearTrace();
  manager().TestIntegration();
  EXPECT_EQ(AdCalls(), (Calls{"ads.showDebugger"}));
  EXPECT_EQ(app.Texts(TraceKind::Log),
            (std::vector<std::string>{
                "mediation debugger: SDK initialised; age-restricted user false; do not sell false",
                "mediation debugger: interstitial \"i1\": idle",
                "mediation debugger: interstitial \"i2\": idle",
                "mediation debugger: interstitial \"i3\": ready",
                "mediation debugger: app interstitialFailCount: 2",
                "mediation debugger: app rewardedFailCount: 0",
                "mediation debugger: app pending LoadInterstitials: 1",
                "mediation debugger: app pending LoadRewardedAd: 0"}));
}

}  // namespace
}  // namespace cs::testing
