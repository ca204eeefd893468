// 24 simulated hours of failing loads and displays (tests/scenarios/ads_soak.scenario): the
// frame loop keeps going, and pending work stays bounded all along.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/sim/scenario.h"
#include "app/sim/scenario_player.h"

namespace cs {
namespace {

// Counts trace lines by kind and operation, and samples the pending work at every line.
class SoakSink : public TraceSink {
 public:
  void Write(const TraceEntry& entry) override {
    ++lines;
    if (entry.kind == TraceKind::Error) ++errors;
    if (entry.kind == TraceKind::Call) ++calls[entry.text.substr(0, entry.text.find(' '))];
    if (player == nullptr) return;
    maxDelayed = std::max(maxDelayed, player->engine().delayedCalls().size());
    maxAdEvents = std::max(maxAdEvents, player->backend().adSimulation().sdk.pendingEvents() +
                                            player->backend().adSimulation().net2.pendingEvents());
  }
  ScenarioPlayer* player = nullptr;
  std::size_t lines = 0, errors = 0, maxDelayed = 0, maxAdEvents = 0;
  std::map<std::string, std::size_t> calls;
};

TEST(AdsSoak, TwentyFourHoursOfFailuresStayBounded) {
  SoakSink sink;
  ScenarioPlayer player(
      PlayerPaths{std::string(CALLSTAGE_SOURCE_DIR) + "/scenes", CALLSTAGE_ASSET_DIR,
                  std::string(CALLSTAGE_SOURCE_DIR) + "/config/app.json"},
      sink);
  sink.player = &player;
  ASSERT_NO_THROW(player.Run(
      LoadScenario(std::string(CALLSTAGE_SOURCE_DIR) + "/tests/scenarios/ads_soak.scenario")));
  Engine& engine = player.engine();
  EXPECT_GE(engine.time(), 24 * 3600.0);
  EXPECT_EQ(sink.errors, 0u);
  // Every hour: one display failure and its three fallbacks at each network, no more.
  EXPECT_EQ(sink.calls["ads.showInterstitial"], 24u * 4);
  EXPECT_EQ(sink.calls["net2.showInterstitial"], 24u * 4);
  // Retries keep going at 64 s all day, one reload pending at a time.
  EXPECT_GT(sink.calls["ads.loadInterstitial"], 3u * 24 * 3600 / 70);
  EXPECT_EQ(engine.delayedCalls().CountPending("AdsManger.LoadInterstitials"), 1u);
  EXPECT_LE(sink.maxDelayed, 4u);
  EXPECT_LE(sink.maxAdEvents, 8u);
  // Only scene loads add to what stays: the receiver once, subscriptions per start-up.
  EXPECT_EQ(engine.persistentRoots().size(), 1u);
  EXPECT_LE(engine.service<AdMediationSdk>().OnInterstitialLoadFailedEvent.subscriberCount(),
            sink.calls["scene.load"]);
  EXPECT_LE(engine.service<AdMediationSdk>().OnSdkInitializedEvent.subscriberCount(),
            sink.calls["scene.load"]);
  EXPECT_LT(sink.lines, 30000u);
}

}  // namespace
}  // namespace cs
