/*
 * Tests how the manager picks an interstitial to show and how it answers load, display and show
 * failures, with the rewarded back-off beside them. Some tests raise SDK events straight into the
 * callbacks, which fixes the order and number of failures; others script the simulated networks
 * and let time run. Results are read from the trace, which is cleared just before the step under
 * test. The table-driven show tests build a fresh AdsApp for each case, so no counter or pending
 * call carries over.
 */
#include "ads_fixture.h"

namespace cs::testing {
namespace {

using Calls = std::vector<std::string>;

// Raises a load failure of each kind the way the SDK does, straight into the callbacks.
struct RetryKind {
  const char* name;
  const char* method;
  // A plain function pointer is enough, since the lambdas in the table capture nothing.
  void (*fail)(AdMediationSdk&);
};
const RetryKind kRetryKinds[] = {
    {"interstitial", "LoadInterstitials",
     [](AdMediationSdk& s) { s.OnInterstitialLoadFailedEvent.Raise("i2", 204); }},
    {"rewarded", "LoadRewardedAd",
     [](AdMediationSdk& s) { s.OnRewardedAdLoadFailedEvent.Raise("rw", -1009); }},
};

TEST_F(AdsTest, BackOffDoublesFromTwoSecondsAndStopsGrowingAtSixtyFour) {
  StartUpInitialized();
  // The rewarded callbacks are subscribed by this call; without it the second kind's failures
  // would schedule nothing and LastDelay would return -1.
  manager().InitializeRewardedAds();
  // Failure n waits 2 to the power n seconds up to the sixth: the first waits 2, the fifth 32, the
  // sixth 64, and later ones stay at 64.
  const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64, 64};
  // The two kinds count separately, so the rewarded round starts again at 2 although nine
  // interstitial failures came before it.
  for (const RetryKind& kind : kRetryKinds) {
    SCOPED_TRACE(kind.name);
    for (std::size_t n = 0; n < std::size(expected); ++n) {
      // Cleared for each failure, or a missing schedule would go unnoticed at the cap, where the
      // previous 64 would be read again.
      app.ClearTrace();
      kind.fail(ads());
      EXPECT_EQ(LastDelay(kind.method), expected[n]) << "failure " << n + 1;
    }
  }
}

TEST_F(AdsTest, InterstitialFailuresOfAllUnitsShareOneCounterAndOnePendingReload) {
  StartUpInitialized();
  app.ClearTrace();
  // The three failures ask for waits of 2, 4 and 8 seconds. Each one cancels before it schedules,
  // the first with nothing to cancel, so a single reload is left at 8.
  for (const char* unit : {"i3", "i2", "i1"}) ads().OnInterstitialLoadFailedEvent.Raise(unit, 204);
  EXPECT_EQ(LastDelay("LoadInterstitials"), 8);
  EXPECT_EQ(CallCount("invoke.cancel \"AdsManger.LoadInterstitials\""), 3u);
  EXPECT_EQ(Pending("LoadInterstitials"), 1u);
  // The reload waits the latest failure's delay, then asks for all three units.
  app.ClearTrace();
  // The two runs bracket the 8-second wait: nothing is reloaded by 7.9 seconds, and the reload has
  // come by 8.1.
  Run(7.9);
  EXPECT_EQ(CallCount("ads.loadInterstitial \"i3\""), 0u);
  Run(0.2);
  EXPECT_EQ(AdCalls(), (Calls{"ads.loadInterstitial \"i3\"", "ads.loadInterstitial \"i2\"",
                              "ads.loadInterstitial \"i1\""}));
  // A success of any unit resets the count for all three.
  ads().OnInterstitialLoadedEvent.Raise("i1");
  app.ClearTrace();
  // Without the reset this would be the fourth failure and would wait 16 seconds.
  ads().OnInterstitialLoadFailedEvent.Raise("i3", -1001);
  EXPECT_EQ(LastDelay("LoadInterstitials"), 2);
}

TEST_F(AdsTest, RewardedFailuresCountApartAndEveryFailureSchedulesItsOwnLoad) {
  StartUpInitialized();
  manager().InitializeRewardedAds();
  // With a counter shared between the kinds, these two failures would push the first rewarded
  // delay to 8 seconds instead of 2.
  ads().OnInterstitialLoadFailedEvent.Raise("i3", 204);
  ads().OnInterstitialLoadFailedEvent.Raise("i3", 204);
  app.ClearTrace();
  ads().OnRewardedAdLoadFailedEvent.Raise("rw", 204);
  EXPECT_EQ(LastDelay("LoadRewardedAd"), 2);
  ads().OnRewardedAdLoadFailedEvent.Raise("rw", 204);
  ads().OnRewardedAdLoadFailedEvent.Raise("rw", 204);
  // Nothing is cancelled for rewarded loads, so the retries at 2, 4 and 8 seconds are all pending
  // together.
  EXPECT_EQ(Pending("LoadRewardedAd"), 3u);
  // A success resets the count; the retries already scheduled still run.
  ads().OnRewardedAdLoadedEvent.Raise("rw");
  ads().OnInterstitialLoadedEvent.Raise("i3");
  app.ClearTrace();
  // Just past the longest of the three waits, so every scheduled retry has asked for its load.
  Run(8.1);
  EXPECT_EQ(CallCount("ads.loadRewarded \"rw\""), 3u);
  ads().OnRewardedAdLoadFailedEvent.Raise("rw", 204);
  EXPECT_EQ(LastDelay("LoadRewardedAd"), 2);
}

// A repeated initialisation subscribes the same callbacks again instead of replacing them. The
// interstitial ones were already subscribed by the initialised event, so one further call makes
// two.
TEST_F(AdsTest, InitializingTwiceRunsEveryCallbackTwice) {
  StartUpInitialized();
  manager().InitializeInterstitialAds();
  manager().InitializeRewardedAds();
  manager().InitializeRewardedAds();
  // InitializeRewardedAds also asks for a load, once per call.
  EXPECT_EQ(CallCount("ads.loadRewarded \"rw\""), 2u);
  app.ClearTrace();
  ads().OnInterstitialLoadFailedEvent.Raise("i3", 204);  // the count goes 0 -> 1 -> 2
  EXPECT_EQ(LastDelay("LoadInterstitials"), 4);
  // The second run of the callback cancels what the first scheduled, so one reload is left, at 4
  // seconds.
  EXPECT_EQ(Pending("LoadInterstitials"), 1u);
  ads().OnRewardedAdLoadFailedEvent.Raise("rw", 204);
  // With no cancel on the rewarded side, the single event leaves two schedules, at 2 and at 4
  // seconds.
  EXPECT_EQ(AdCalls().back(), "invoke.schedule \"AdsManger.LoadRewardedAd\" 4");
  EXPECT_EQ(CallCount("invoke.schedule \"AdsManger.LoadRewardedAd\" 2"), 1u);
}

// Which units are ready (by scripted loads) and what showInterstitial then asks and shows.
TEST_F(AdsTest, WaterfallShowsTheFirstReadySource) {
  struct Case {
    bool i3, i2, i1, net2;
    Calls calls;
  };
  // Sources are asked in the order i3, i2, i1, net2, and the asking stops at the first that is
  // ready; in the first case the three others are ready too and are not even queried. A show
  // through net2 also asks for i3 again, while with nothing ready there is neither a show nor a
  // load.
  const Case cases[] = {
      {true,
       true,
       true,
       true,
       {"ads.isInterstitialReady \"i3\" true", "ads.showInterstitial \"i3\""}},
      {true,
       false,
       true,
       false,
       {"ads.isInterstitialReady \"i3\" true", "ads.showInterstitial \"i3\""}},
      {false,
       true,
       true,
       true,
       {"ads.isInterstitialReady \"i3\" false", "ads.isInterstitialReady \"i2\" true",
        "ads.showInterstitial \"i2\""}},
      {false,
       false,
       true,
       false,
       {"ads.isInterstitialReady \"i3\" false", "ads.isInterstitialReady \"i2\" false",
        "ads.isInterstitialReady \"i1\" true", "ads.showInterstitial \"i1\""}},
      {false,
       false,
       false,
       true,
       {"ads.isInterstitialReady \"i3\" false", "ads.isInterstitialReady \"i2\" false",
        "ads.isInterstitialReady \"i1\" false", "net2.isInterstitialReady true",
        "net2.showInterstitial \"p1\"", "ads.loadInterstitial \"i3\""}},
      {false,
       false,
       false,
       false,
       {"ads.isInterstitialReady \"i3\" false", "ads.isInterstitialReady \"i2\" false",
        "ads.isInterstitialReady \"i1\" false", "net2.isInterstitialReady false"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<bool>{c.i3, c.i2, c.i1, c.net2}));
    AdsApp fresh;
    fresh.backend().adSimulation().sdk.Configure(TestAdSettings());
    fresh.backend().adSimulation().net2.Configure(TestAdSettings().net2, 1);
    // The outcomes are scripted before the scene loads, because start-up itself asks for these
    // units.
    for (auto [unit, fills] : {std::pair{"i3", c.i3}, {"i2", c.i2}, {"i1", c.i1}}) {
      fresh.backend().adSimulation().sdk.ScriptInterstitialLoad(unit, {fills, 204, std::nullopt});
    }
    fresh.LoadScene("ads", kAdsScene);
    fresh.Frames(200, kDt);  // start-up, initialisation and loads are done
    // Set after start-up, which makes its own net2 query and load.
    fresh.backend().adSimulation().net2.ScriptReady(c.net2);
    fresh.ClearTrace();
    fresh.ComponentAt<AdsManger>("Ads", "AdsManger").showInterstitial();
    Calls calls;
    for (const std::string& text : fresh.Texts(TraceKind::Call)) {
      // Lines of the delayed calls are left out, so the comparison covers the two networks alone.
      if (text.rfind("invoke.", 0) != 0) calls.push_back(text);
    }
    EXPECT_EQ(calls, c.calls);
  }
}

// A failed i3 falls back to i2, and a failed i2 to i1. Any other unit falls back to i1, including
// i1 itself, an empty name, and "I3", which differs from i3 by case.
TEST_F(AdsTest, ADisplayFailureShowsTheFallbackUnitThenReloadsAllThree) {
  struct Case {
    const char* failed;
    const char* shown;
  };
  for (const Case& c :
       {Case{"i3", "i2"}, Case{"i2", "i1"}, Case{"i1", "i1"}, Case{"I3", "i1"}, Case{"", "i1"}}) {
    SCOPED_TRACE(c.failed);
    AdsApp fresh;
    fresh.backend().adSimulation().sdk.Configure(TestAdSettings());
    fresh.LoadScene("ads", kAdsScene);
    // These frames carry the app past the initialised event; before it the display-failed callback
    // is not subscribed.
    fresh.Frames(40, kDt);
    fresh.ClearTrace();
    fresh.engine().service<AdMediationSdk>().OnInterstitialDisplayFailedEvent.Raise(
        c.failed, AdErrorInfo{-4205, ""}, AdInfo{c.failed, ""});
    Calls calls;
    for (const std::string& text : fresh.Texts(TraceKind::Call)) calls.push_back(text);
    // No frame runs after the raise, so the fallback show and the three reloads all happen inside
    // the callback, the show first.
    EXPECT_EQ(calls, (Calls{"ads.showInterstitial \"" + std::string(c.shown) + "\"",
                            "ads.loadInterstitial \"i3\"", "ads.loadInterstitial \"i2\"",
                            "ads.loadInterstitial \"i1\""}));
  }
}

TEST_F(AdsTest, AtMostThreeFallbackShowsFollowOneAnotherWithoutADisplay) {
  sdk().ScriptInterstitialLoad("i3", {true, 0, std::nullopt});
  sdk().ScriptInterstitialLoad("i2", {false, 204, std::nullopt});
  sdk().ScriptInterstitialLoad("i1", {false, 204, std::nullopt});
  sdk().ScriptDisplayFailure("i3");
  StartUpInitialized();
  Run(1.1);
  app.ClearTrace();
  // The failures chain: i3 leads to i2, i2 to i1, and i1 to i1 again. The fourth failure shows
  // nothing because three fallbacks have been used, yet it still reloads, which gives the four
  // loads of i3 below.
  manager().showInterstitial();  // i3 fails to display; i2, i1 and i1 are not ready (-24)
  Run(1);
  EXPECT_EQ(CallCount("ads.showInterstitial \"i3\""), 1u);
  EXPECT_EQ(CallCount("ads.showInterstitial \"i2\""), 1u);
  EXPECT_EQ(CallCount("ads.showInterstitial \"i1\""), 2u);
  EXPECT_EQ(app.Count(TraceKind::Event, "ads.interstitialDisplayFailed \"i1\" -24"), 2u);
  EXPECT_EQ(CallCount("ads.loadInterstitial \"i3\""), 4u);  // every failure still reloads
  // A display in between starts a new series.
  ads().OnInterstitialDisplayedEvent.Raise("i2", AdInfo{"i2", ""});
  app.ClearTrace();
  // The fallback follows from the unit argument: AdInfo is empty here and i2 is still shown.
  ads().OnInterstitialDisplayFailedEvent.Raise("i3", AdErrorInfo{}, AdInfo{});
  EXPECT_EQ(CallCount("ads.showInterstitial \"i2\""), 1u);
}

TEST_F(AdsTest, DisplayLogsTheUnitAndClosingReloadsAllThreeInOrder) {
  sdk().ScriptInterstitialLoad("i3", {true, 0, std::nullopt});
  StartUpInitialized();
  Run(1.1);
  manager().showInterstitial();
  Run(0.1);
  // The unit is appended to the manager's literal text, so the expectation must match that text
  // letter for letter.
  EXPECT_EQ(app.Texts(TraceKind::Log), (std::vector<std::string>{"Dispayeeedi3"}));
  ASSERT_TRUE(sdk().CloseAd());
  // The ad's hidden event comes on a later frame, not inside CloseAd, so clearing here does not
  // lose the reloads.
  app.ClearTrace();
  Run(0.1);
  EXPECT_EQ(AdCalls(), (Calls{"ads.loadInterstitial \"i3\"", "ads.loadInterstitial \"i2\"",
                              "ads.loadInterstitial \"i1\""}));
}

TEST_F(AdsTest, SecondaryShowFailureShowsTheSecondPlacementAtMostThreeTimesInARow) {
  StartUpInitialized();  // the SDK's units are still loading: the waterfall reaches net2
  net2().ScriptReady(true);
  net2().ScriptShowFailure();
  app.ClearTrace();
  manager().showInterstitial();
  Run(1);
  // The failed p1 leads to p2, and each failed p2 to another until three have been shown. That
  // makes one 520 failure for p1 and three 509 failures for p2.
  EXPECT_EQ(CallCount("net2.showInterstitial \"p1\""), 1u);
  EXPECT_EQ(CallCount("net2.showInterstitial \"p2\""), 3u);
  EXPECT_EQ(app.Count(TraceKind::Event, "net2.interstitialShowFailed 520 \"Show failed\""), 1u);
  EXPECT_EQ(app.Count(TraceKind::Event, "net2.interstitialShowFailed 509 \"No ads to show\""), 3u);
  // Called by a scene control, the operation shows the second placement at once.
  app.ClearTrace();
  // The series above has already used its three shows, and the direct call still makes one.
  manager().onInterstitialAdShowFailed();
  EXPECT_EQ(AdCalls(), (Calls{"net2.showInterstitial \"p2\""}));
}

TEST_F(AdsTest, EverySecondaryShowFromTheWaterfallStartsANewFallbackSeries) {
  AdSimSettings noFill = TestAdSettings();
  noFill.fillRate = 0;  // the SDK's units never become ready: every show reaches net2
  Configure(noFill);
  StartUpInitialized();
  // If the count were kept between shows, the second round would find its three fallbacks spent
  // and p2 would not be shown.
  for (int series = 1; series <= 2; ++series) {
    SCOPED_TRACE(series);
    net2().ScriptReady(true);
    net2().ScriptShowFailure();
    app.ClearTrace();
    manager().showInterstitial();
    Run(1);
    EXPECT_EQ(CallCount("net2.showInterstitial \"p1\""), 1u);
    EXPECT_EQ(CallCount("net2.showInterstitial \"p2\""), 3u);
  }
}

}  // namespace
}  // namespace cs::testing
