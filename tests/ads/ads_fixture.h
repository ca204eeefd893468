// The ad components on the headless engine with deterministic ad networks (AdSimTest), and
// a scene with one AdsManger.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_manger.h"
#include "ads/register.h"
#include "engine/settings.h"
#include "platform/adsim/ad_sim_fixture.h"
#include "support/test_engine.h"

namespace cs::testing {

inline constexpr const char* kAdsScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdsManger", "fields": {
    "sdkInter1": "i1", "sdkInter2": "i2", "sdkInter3": "i3", "RewardedadUnitId": "rw",
    "BanneradUnitId": "bn", "secondaryAppKey": "appkey",
    "secondaryInter1": "p1", "secondaryInter2": "p2"}}]}]})";

// The ad components, with a valid SDK key in the settings.
class AdsApp : public TestEngine {
 public:
  AdsApp() : TestEngine(RegisterAdsComponents) {
    engine().settings().Set(kAdSdkKeySetting, std::string(86, 'k'));
  }
};

class AdsTest : public AdSimTest<AdsApp> {
 protected:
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
};

}  // namespace cs::testing
