/*
 * Passes each call on to both simulated networks, the mediation SDK first. Offer connects them to
 * the engine and to each other.
 */
#include "platform/adsim/ad_simulation.h"

#include "engine/engine.h"
#include "platform/device_service.h"

namespace cs {

void AdSimulation::Offer(Engine& engine) {
  engine.services().Offer(sdk, net2);
  net2.UseEngine(engine);
  sdk.ShareScreenWith(&net2);
  trace_ = &engine.trace();
}

void AdSimulation::Configure(const AdSimSettings& settings) {
  sdk.Configure(settings);
  net2.Configure(settings.net2, settings.seed);
}

void AdSimulation::SetPresenter(AdPresenter* presenter) {
  sdk.SetPresenter(presenter);
  net2.SetPresenter(presenter);
}

void AdSimulation::Update() {
  sdk.Update();
  net2.Update();
}

bool AdSimulation::CloseAd() {
  // The secondary network is asked only when the SDK returns false, so one call does not go on to
  // close a second ad.
  return sdk.CloseAd() || net2.CloseAd();
}

void AdSimulation::PressBack(DeviceService& device) {
  if (!sdk.adOnScreen() && !net2.adOnScreen()) {
    device.PressBack();
    return;
  }
  // `trace_` is null until Offer has run; the ad is closed either way.
  if (trace_ != nullptr) trace_->Event("ads.closedByBack");
  CloseAd();
}

}  // namespace cs
