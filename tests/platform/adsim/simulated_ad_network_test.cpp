// The simulated secondary network on its own.
#include "platform/adsim/ad_sim_fixture.h"

namespace cs::testing {
namespace {

class SimulatedNetworkTest : public AdSimTest<> {
 protected:
  SimulatedNetworkTest() {
    AdSimSettings settings = TestAdSettings();
    settings.net2.fillRate = 1;
    Configure(settings);
    app.LoadScene("empty", kEmptyScene);
    app.Frames(1, kDt);
  }
  SecondaryAdNetwork& network() { return app.engine().service<SecondaryAdNetwork>(); }
  GameObject* Receiver() { return app.engine().Find(SecondaryAdNetwork::kReceiverObjectName); }
};

TEST_F(SimulatedNetworkTest, TheFirstUseCreatesThePersistentReceiverOnce) {
  EXPECT_EQ(Receiver(), nullptr);
  EXPECT_FALSE(network().IsInterstitialReady());
  ASSERT_NE(Receiver(), nullptr);
  EXPECT_TRUE(Receiver()->persistent);
  network().Init("key", {"p1", "p2"});
  app.LoadScene("empty", kEmptyScene);
  app.Frames(1, kDt);
  EXPECT_NE(Receiver(), nullptr);
  EXPECT_EQ(app.engine().persistentRoots().size(), 1u);
}

TEST_F(SimulatedNetworkTest, InitialisationNeedsAnAppKeyAndLoadsNeedInitialisation) {
  network().Init("", {"p1", "p2"});
  EXPECT_EQ(app.Texts(TraceKind::Error),
            (std::vector<std::string>{"net2: initialisation failed: the app key is empty"}));
  network().LoadInterstitial();
  EXPECT_EQ(app.Texts(TraceKind::Warn),
            (std::vector<std::string>{"net2: loadInterstitial before initialisation is ignored"}));
  network().Init("key", {});
  network().LoadInterstitial();
  Run(0.95);
  EXPECT_FALSE(network().IsInterstitialReady());
  Run(0.1);
  EXPECT_TRUE(network().IsInterstitialReady());
}

TEST_F(SimulatedNetworkTest, ShowFailuresCarryTheirCodes) {
  std::vector<int> codes;
  network().OnInterstitialAdShowFailedEvent.Subscribe(
      [&](const PlacementError& error) { codes.push_back(error.code); });
  network().ShowInterstitial("p1");  // nothing ready
  net2().ScriptReady(true);
  network().ShowInterstitial("p1");  // on screen
  network().ShowInterstitial("p2");  // another while it is
  EXPECT_TRUE(codes.empty());
  Run(0.05);
  EXPECT_EQ(codes, (std::vector<int>{509, 510}));
  EXPECT_TRUE(net2().CloseAd());
  net2().ScriptReady(true);
  net2().ScriptShowFailure();
  network().ShowInterstitial("p1");
  Run(0.05);
  EXPECT_EQ(codes.back(), 520);
  EXPECT_FALSE(network().IsInterstitialReady());  // the failed ad is spent
  EXPECT_EQ(app.Count(TraceKind::Event, "net2.interstitialShowFailed 520 \"Show failed\""), 1u);
}

// Readiness scripted while a load is pending drops that load: after a second load, the first
// one's completion changes nothing; the second fills after its own latency.
TEST_F(SimulatedNetworkTest, AScriptedReadinessDropsTheLoadInProgress) {
  network().Init("key", {});
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    network().LoadInterstitial();
    Run(0.5);
    net2().ScriptReady(ready);
    if (ready) {  // the scripted ad is shown and closed, so a new load can start
      network().ShowInterstitial("p1");
      ASSERT_TRUE(net2().CloseAd());
    }
    Run(0.1);
    network().LoadInterstitial();
    Run(0.5);  // past the first load's latency
    EXPECT_FALSE(network().IsInterstitialReady());
    Run(0.5);  // past the second one's
    EXPECT_TRUE(network().IsInterstitialReady());
    network().ShowInterstitial("p1");
    ASSERT_TRUE(net2().CloseAd());
  }
}

TEST_F(SimulatedNetworkTest, AutoInitialisationRunsAfterTheFirstSceneOnly) {
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    TestEngine fresh;
    AdSimSettings settings = TestAdSettings();
    settings.net2.autoInitialize = enabled;
    settings.net2.appKey = "own-key";
    fresh.backend().adSimulation().net2.Configure(settings.net2, 1);
    EXPECT_FALSE(fresh.backend().adSimulation().net2.initialized());
    fresh.LoadScene("empty", kEmptyScene);
    fresh.Frames(1, kDt);
    EXPECT_EQ(fresh.backend().adSimulation().net2.initialized(), enabled);
    EXPECT_EQ(fresh.engine().Find(SecondaryAdNetwork::kReceiverObjectName) != nullptr, enabled);
    for (const std::string& call : fresh.Texts(TraceKind::Call)) {
      EXPECT_NE(call.rfind("net2.init", 0), 0u);  // not a call of the app's
    }
  }
}

}  // namespace
}  // namespace cs::testing
