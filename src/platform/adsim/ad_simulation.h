// The simulated ad mediation SDK and secondary network, as one unit a backend owns and hands
// out as its two ad services (the real networks cannot run here). The app configuration sets
// their outcomes, scenarios and tests script them, a drawing backend gives them a presenter.
#pragma once

#include "platform/adsim/ad_presenter.h"
#include "platform/adsim/ad_sim_settings.h"
#include "platform/adsim/simulated_ad_network.h"
#include "platform/adsim/simulated_ad_sdk.h"

namespace cs {

class DeviceService;
class Engine;
class Trace;

class AdSimulation {
 public:
  SimulatedAdSdk sdk;
  SimulatedAdNetwork net2;

  // Puts both networks into the engine's service set, as the ad mediation SDK and the
  // secondary network (the backend's Attach).
  void Offer(Engine& engine);
  // Both networks' outcomes, from the "ads" section of the app configuration.
  void Configure(const AdSimSettings& settings);
  // Where both networks put their test ads; nullptr draws nothing.
  void SetPresenter(AdPresenter* presenter);
  // Delivers both networks' events that are due (frame step 6).
  void Update();

  // The user closes the full-screen ad on screen, of either network; false when none is.
  bool CloseAd();
  // The phone's Back button: like the ad's own screen on a phone, it closes a full-screen ad
  // on screen (traced `ads.closedByBack`) and the app stays; with none, it goes to the app.
  void PressBack(DeviceService& device);

 private:
  Trace* trace_ = nullptr;
};

}  // namespace cs
