/*
 * Tests the manager's start-up in its stages. Creation takes the SDK key and sets Instance, the
 * next frame runs the routine that prepares both networks, and the later initialised event
 * subscribes the interstitial callbacks and loads the three units. The main call lists are
 * compared whole, so a step added, dropped or moved fails the test. Further tests vary the
 * conditions: a receiver already present, a second scene load, a rejected key, and a network that
 * initialises itself.
 */
#include "ads_fixture.h"

namespace cs::testing {
namespace {

using Calls = std::vector<std::string>;

TEST_F(AdsTest, ConstructionTakesTheConfiguredKeyAndLeavesEverythingElseEmpty) {
  // Set before the scene loads, because the manager takes the configured key at construction.
  app.engine().settings().Set(kAdSdkKeySetting, "configured-key");
  app.LoadScene("bare", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManger"}]},
    {"name": "Ads2", "components": [{"type": "AdsManger", "fields": {"mySdkKey": "scene-key"}}]}]})");
  app.Frames(1, kDt);
  const auto& bare = app.ComponentAt<AdsManger>("Ads", "AdsManger");
  EXPECT_EQ(bare.mySdkKey, "configured-key");
  for (const std::string* text :
       {&bare.sdkInter1, &bare.sdkInter2, &bare.sdkInter3, &bare.RewardedadUnitId,
        &bare.BanneradUnitId, &bare.secondaryAppKey, &bare.secondaryInter1,
        &bare.secondaryInter2}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_FALSE(bare.conex);
  // A key among the scene's fields wins over the configured one.
  EXPECT_EQ(app.ComponentAt<AdsManger>("Ads2", "AdsManger").mySdkKey, "scene-key");
}

TEST_F(AdsTest, InstanceIsTheMostRecentlyCreatedManager) {
  app.LoadScene("two", R"({"objects": [{"name": "A", "components": [{"type": "AdsManger"}]},
    {"name": "B", "components": [{"type": "AdsManger"}]}]})");
  app.Frames(1, kDt);
  // Both managers set Instance as they are created, A and then B, so the later one stays. It is a
  // weak reference and does not keep its manager alive.
  EXPECT_EQ(AdsManger::Instance.lock().get(), &app.ComponentAt<AdsManger>("B", "AdsManger"));
  EXPECT_EQ(app.Count(TraceKind::Call, "AdsManger.Instance \"A\""), 1u);
  EXPECT_EQ(app.Count(TraceKind::Call, "AdsManger.Instance \"B\""), 1u);
  app.LoadScene("empty", kEmptyScene);
  app.Frames(1, kDt);
  EXPECT_EQ(AdsManger::Instance.lock(), nullptr);  // its component is gone
}

TEST_F(AdsTest, StartUpRunsItsStepsInOrderOnTheFrameAfterTheStart) {
  app.LoadScene("ads", kAdsScene);
  app.Frames(1, kDt);
  EXPECT_EQ(AdCalls(), Calls{});  // only the routine's zero-second wait ran in the start frame
  app.Frames(1, kDt);
  // The number after setSdkKey is the length of the key that AdsApp sets, not the key. The
  // initialised event is subscribed before ads.initialize, so its completion cannot be missed. The
  // first load of i3 is asked for at once, without waiting for that event.
  EXPECT_EQ(
      AdCalls(),
      (Calls{"ads.setSdkKey 86", "ads.setAgeRestricted false", "ads.setDoNotSell false",
             "OnSdkInitializedEvent.subscribe", "ads.initialize", "ads.loadInterstitial \"i3\"",
             "net2.init \"appkey\" [\"p1\",\"p2\"]", "net2.isInterstitialReady false",
             "net2.loadInterstitial", "OnInterstitialAdShowFailedEvent.subscribe"}));
  EXPECT_EQ(ads().OnSdkInitializedEvent.subscriberCount(), 1u);
  EXPECT_EQ(
      app.engine().service<SecondaryAdNetwork>().OnInterstitialAdShowFailedEvent.subscriberCount(),
      1u);
  // The routine has run to its end and is not paused at a later wait.
  EXPECT_EQ(app.engine().runningRoutines(), 0u);
  // Initialising net2 leaves this receiver object behind; later start-ups take its presence as the
  // sign to skip net2.init.
  EXPECT_NE(app.engine().Find(SecondaryAdNetwork::kReceiverObjectName), nullptr);
}

TEST_F(AdsTest, TheInitialisedEventSubscribesTheInterstitialCallbacksAndLoadsAllThree) {
  StartUp();
  // The two start-up frames end before the SDK has initialised, which happens within the half
  // second run below.
  EXPECT_EQ(ads().OnInterstitialLoadedEvent.subscriberCount(), 0u);
  app.ClearTrace();
  Run(0.5);
  // The subscriptions all come before the loads, so no load result can arrive without a callback
  // to take it.
  EXPECT_EQ(
      AdCalls(),
      (Calls{"OnInterstitialLoadedEvent.subscribe", "OnInterstitialLoadFailedEvent.subscribe",
             "OnInterstitialDisplayedEvent.subscribe", "OnInterstitialDisplayFailedEvent.subscribe",
             "OnRewardedAdReceivedRewardWithInfoEvent.subscribe",
             "OnInterstitialHiddenEvent.subscribe", "ads.loadInterstitial \"i3\"",
             "ads.loadInterstitial \"i2\"", "ads.loadInterstitial \"i1\""}));
  for (std::size_t count : {ads().OnInterstitialLoadedEvent.subscriberCount(),
                            ads().OnInterstitialLoadFailedEvent.subscriberCount(),
                            ads().OnInterstitialDisplayedEvent.subscriberCount(),
                            ads().OnInterstitialDisplayFailedEvent.subscriberCount(),
                            ads().OnRewardedAdReceivedRewardWithInfoEvent.subscriberCount(),
                            ads().OnInterstitialHiddenEvent.subscriberCount()}) {
    EXPECT_EQ(count, 1u);
  }
  // The rewarded callbacks wait for a scene control to call InitializeRewardedAds.
  EXPECT_EQ(ads().OnRewardedAdLoadedEvent.subscriberCount(), 0u);
  EXPECT_EQ(ads().OnRewardedAdReceivedRewardEvent.subscriberCount(), 0u);
}

// The network has been used before in this run (or is ready): no second initialisation, no
// load when one is ready, but the show-failed subscription all the same.
TEST_F(AdsTest, ReceiverPresentStartUpSkipsOnlyTheInitialisation) {
  struct Case {
    bool ready;
    Calls net2Calls;
  };
  // A ready network needs no load, so the second case ends after the query.
  for (const Case& c : {Case{false, {"net2.isInterstitialReady false", "net2.loadInterstitial"}},
                        Case{true, {"net2.isInterstitialReady true"}}}) {
    SCOPED_TRACE(c.ready);
    AdsApp fresh;
    // The receiver has to exist before the scene loads, since the start-up routine looks for it to
    // decide about net2.init.
    fresh.backend().adSimulation().net2.EnsureReceiver();
    fresh.backend().adSimulation().net2.ScriptReady(c.ready);
    fresh.LoadScene("ads", kAdsScene);
    fresh.Frames(2, kDt);
    Calls net2Calls;
    for (const std::string& text : fresh.Texts(TraceKind::Call)) {
      if (text.rfind("net2.", 0) == 0) net2Calls.push_back(text);
    }
    EXPECT_EQ(net2Calls, c.net2Calls);
    EXPECT_EQ(fresh.engine()
                  .service<SecondaryAdNetwork>()
                  .OnInterstitialAdShowFailedEvent.subscriberCount(),
              1u);
    // There is still a single persistent root, so start-up added no second receiver.
    EXPECT_EQ(fresh.engine().persistentRoots().size(), 1u);
  }
}

TEST_F(AdsTest, EachSceneLoadRunsItsOwnStartUpAndOnlyTheLiveManagerActs) {
  StartUpInitialized();
  app.ClearTrace();
  StartUp();  // the same scene again: a new manager
  // The receiver outlives the change of scene, so the second manager skips net2.init but still
  // asks whether net2 is ready.
  EXPECT_EQ(CallCount("net2.init \"appkey\" [\"p1\",\"p2\"]"), 0u);
  EXPECT_EQ(CallCount("net2.isInterstitialReady false"), 1u);
  app.ClearTrace();
  Run(0.5);  // the second initialisation completes: only the new manager subscribes and loads
  // The first manager subscribed to the same initialised event, but it went with its scene. If it
  // still answered, i2 would be loaded twice.
  EXPECT_EQ(CallCount("ads.loadInterstitial \"i2\""), 1u);
  app.ClearTrace();
  ads().OnInterstitialLoadFailedEvent.Raise("i3", 204);
  // One schedule at 2 seconds: the failure was counted once, by one manager.
  EXPECT_EQ(CallCount("invoke.schedule \"AdsManger.LoadInterstitials\" 2"), 1u);
  // With no manager left, events reach nobody.
  app.LoadScene("empty", kEmptyScene);
  app.Frames(1, kDt);
  app.ClearTrace();
  ads().OnInterstitialLoadFailedEvent.Raise("i3", 204);
  ads().OnSdkInitializedEvent.Raise(SdkConfiguration{true});
  EXPECT_EQ(AdCalls(), Calls{});
  EXPECT_TRUE(app.Texts(TraceKind::Error).empty());
}

TEST_F(AdsTest, AFailedInitialisationLeavesTheInterstitialCallbacksUnsubscribed) {
  app.engine().settings().Set(kAdSdkKeySetting, "too-short");
  StartUp();
  // Ten times the wait that StartUpInitialized uses, so the absent event means a failed
  // initialisation and not a late one. The interstitial subscriptions depend on that event and
  // therefore do not happen.
  Run(5);
  EXPECT_EQ(app.Count(TraceKind::Event, "ads.initialized"), 0u);
  EXPECT_EQ(ads().OnInterstitialLoadFailedEvent.subscriberCount(), 0u);
}

TEST_F(AdsTest, WithAutoInitialisationTheManagerFindsTheReceiverAndSkipsItsOwn) {
  AdSimSettings settings = TestAdSettings();
  settings.net2.autoInitialize = true;
  settings.net2.appKey = "own-key";
  // The settings must be in place before StartUp, so that net2 has initialised itself and made its
  // receiver by the time the manager looks.
  Configure(settings);
  StartUp();
  EXPECT_TRUE(net2().initialized());
  EXPECT_EQ(CallCount("net2.init \"appkey\" [\"p1\",\"p2\"]"), 0u);
  // Skipping the initialisation does not skip the load, which remains the manager's task.
  EXPECT_EQ(CallCount("net2.loadInterstitial"), 1u);
  EXPECT_TRUE(app.Texts(TraceKind::Warn).empty());
}

}  // namespace
}  // namespace cs::testing
