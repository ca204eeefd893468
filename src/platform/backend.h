// A backend: the platform services and the backend's own work at the end of every frame.
//
// The headless backend (deterministic, for tests and the scenario player) and the web
// backend each implement this whole interface. The two ad networks are simulations shared
// by every backend, so the base owns them.
#pragma once

#include "platform/ad_mediation_sdk.h"
#include "platform/secondary_ad_network.h"
#include "platform/services.h"
#include "platform/adsim/simulated_ad_network.h"
#include "platform/adsim/simulated_ad_sdk.h"

namespace cs {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual PermissionService& permission() = 0;
  virtual ShareService& share() = 0;
  virtual UrlService& url() = 0;
  virtual ScreenService& screen() = 0;
  virtual CameraService& camera() = 0;
  virtual AudioService& audio() = 0;
  AdMediationSdk& ads() { return ads_; }
  SecondaryAdNetwork& net2() { return net2_; }
  // The simulations behind ads() and net2(): the configuration sets their outcomes,
  // scenarios script them, a drawing backend gives them a presenter.
  SimulatedAdSdk& simulatedAds() { return ads_; }
  SimulatedAdNetwork& simulatedNet2() { return net2_; }

  // Frame step 6: mix and analyse audio, deliver SDK events that are due, render.
  virtual void EndFrame(Engine& engine) = 0;

 protected:
  // Delivers the ad networks' events that are due; part of every backend's EndFrame.
  void DeliverAdEvents() {
    ads_.Update();
    net2_.Update();
  }

 private:
  SimulatedAdSdk ads_;
  SimulatedAdNetwork net2_;
};

}  // namespace cs
