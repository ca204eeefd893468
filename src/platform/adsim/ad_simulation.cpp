#include "platform/adsim/ad_simulation.h"

#include "engine/engine.h"

namespace cs {

void AdSimulation::Offer(Engine& engine) {
  engine.services().Offer(sdk, net2);
  net2.UseEngine(engine);
  sdk.ShareScreenWith(&net2);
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

}  // namespace cs
