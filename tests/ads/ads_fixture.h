// A headless app with one AdsManger and deterministic ad networks: every load fills after
// one second, the SDK initialises half a second after it is asked, and the secondary network
// fills nothing unless a test makes it ready.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_manger.h"
#include "platform/adsim/simulated_ad_network.h"
#include "platform/adsim/simulated_ad_sdk.h"
#include "support/test_app.h"

namespace cs::testing {

inline constexpr const char* kAdsScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManger", "fields": {
    "sdkInter1": "i1", "sdkInter2": "i2", "sdkInter3": "i3", "RewardedadUnitId": "rw",
    "BanneradUnitId": "bn", "secondaryAppKey": "appkey",
    "secondaryInter1": "p1", "secondaryInter2": "p2"}}]}]})";

inline constexpr const char* kEmptyScene = R"({"objects": [{"name": "Nothing"}]})";

inline AdSimSettings TestAdSettings() {
  AdSimSettings settings;
  settings.initDelay = 0.5;
  settings.loadLatency = 1;
  settings.net2.fillRate = 0;
  return settings;
}

class AdsTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  AdsTest() { Configure(TestAdSettings()); }

  void Configure(const AdSimSettings& settings) {
    sdk().Configure(settings);
    net2().Configure(settings.net2, settings.seed);
  }

  SimulatedAdSdk& sdk() { return app.backend().adSimulation().sdk; }
  SimulatedAdNetwork& net2() { return app.backend().adSimulation().net2; }
  AdMediationSdk& ads() { return app.engine().ads(); }
  AdsManger& manager() { return app.ComponentAt<AdsManger>("Ads", "AdsManger"); }

  // Loads the scene and runs the start-up routine to its end (frame 1: creation, start and
  // the routine's wait; frame 2: the rest of the routine).
  void StartUp(const char* scene = kAdsScene) {
    app.LoadScene("ads", scene);
    app.Frames(2, kDt);
  }
  // Start-up, then the SDK's initialised event (interstitial callbacks subscribed, the three
  // units asked to load); the loads have not completed yet.
  void StartUpInitialized() {
    StartUp();
    Run(0.5);
    ASSERT_EQ(app.Count(TraceKind::Event, "ads.initialized"), 1u);
  }
  void Run(double seconds) {
    const double end = app.engine().time() + seconds - 1e-9;
    while (app.engine().time() < end) app.engine().Frame(kDt);
  }

  // The ad-related trace calls ("ads.", "net2.", "invoke."), from the last ClearTrace on.
  std::vector<std::string> AdCalls() const {
    std::vector<std::string> calls;
    for (const std::string& text : app.Texts(TraceKind::Call)) {
      if (text.rfind("ads.", 0) == 0 || text.rfind("net2.", 0) == 0 ||
          text.rfind("invoke.", 0) == 0) {
        calls.push_back(text);
      }
    }
    return calls;
  }
  std::size_t CallCount(const std::string& text) const {
    const auto calls = AdCalls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), text));
  }
  // The delay of the latest scheduled call of `method` ("LoadInterstitials"), or -1.
  float LastDelay(const std::string& method) const {
    const std::string head = "invoke.schedule \"AdsManger." + method + "\" ";
    float delay = -1;
    for (const std::string& text : AdCalls()) {
      if (text.rfind(head, 0) == 0) delay = std::stof(text.substr(head.size()));
    }
    return delay;
  }
  std::size_t Pending(const std::string& method) {
    return app.engine().delayedCalls().CountPending("AdsManger." + method);
  }

  TestApp app;
};

}  // namespace cs::testing
