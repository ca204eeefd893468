// The headless engine with deterministic ad networks: every load fills after one second, the
// SDK initialises half a second after it is asked, and the secondary network fills nothing
// unless a test makes it ready.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ad_mediation_sdk.h"
#include "platform/adsim/ad_simulation.h"
#include "platform/secondary_ad_network.h"
#include "support/test_engine.h"

namespace cs::testing {

inline constexpr const char* kEmptyScene = R"({"objects": [{"name": "Nothing"}]})";

inline AdSimSettings TestAdSettings() {
  AdSimSettings settings;
  settings.initDelay = 0.5;
  settings.loadLatency = 1;
  settings.net2.fillRate = 0;
  return settings;
}

// `App` is the engine the test runs: TestEngine, or one with components registered.
template <class App = TestEngine>
class AdSimTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  AdSimTest() { Configure(TestAdSettings()); }

  void Configure(const AdSimSettings& settings) {
    app.backend().adSimulation().Configure(settings);
  }

  SimulatedAdSdk& sdk() { return app.backend().adSimulation().sdk; }
  SimulatedAdNetwork& net2() { return app.backend().adSimulation().net2; }
  AdMediationSdk& ads() { return app.engine().template service<AdMediationSdk>(); }

  void Run(double seconds) {
    const double end = app.engine().time() + seconds - 1e-9;
    while (app.engine().time() < end) app.engine().Frame(kDt);
  }

  // The ad-related trace calls ("ads.", "net2.", "invoke.", subscriptions), from the last
  // ClearTrace on.
  std::vector<std::string> AdCalls() const {
    std::vector<std::string> calls;
    for (const std::string& text : app.Texts(TraceKind::Call)) {
      if (text.starts_with("ads.") || text.starts_with("net2.") || text.starts_with("invoke.") ||
          text.ends_with(".subscribe")) {
        calls.push_back(text);
      }
    }
    return calls;
  }
  std::size_t CallCount(const std::string& text) const {
    const auto calls = AdCalls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), text));
  }

  App app;
};

}  // namespace cs::testing
