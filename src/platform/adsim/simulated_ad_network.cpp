/*
 * Simulates one interstitial slot that moves through None, Loading, Ready and Showing. A load
 * posts its outcome to the event queue, and Update delivers it, leaving the slot Ready or None. A
 * show takes a Ready slot to Showing at once, and CloseAd empties it; show failures are reported
 * through the queue. Loads need an earlier successful initialisation, and the entry points that
 * call EnsureReceiver need `engine_` to be set.
 */
#include "platform/adsim/simulated_ad_network.h"

#include "engine/engine.h"

namespace cs {

void SimulatedAdNetwork::Configure(const SecondaryNetworkSettings& settings, std::uint32_t seed) {
  settings_ = settings;
  // Its own stream, so its draws do not shift the mediation SDK's.
  random_.Seed(seed ^ 0x9E3779B9u);
}

void SimulatedAdNetwork::SetPresenter(AdPresenter* presenter) {
  presenter_ = presenter != nullptr ? presenter : &defaultPresenter_;
}

void SimulatedAdNetwork::Update() {
  events_.DeliverDue(trace().time());
}

void SimulatedAdNetwork::EnsureReceiver() {
  if (engine_->Find(kReceiverObjectName) == nullptr) {
    engine_->CreatePersistentObject(kReceiverObjectName);
  }
}

void SimulatedAdNetwork::OnSceneLoaded(std::string_view) {
  if (sceneSeen_) return;
  // Set before the setting is looked at, so only the first scene load can start the network, even
  // if the settings change later.
  sceneSeen_ = true;
  if (!settings_.autoInitialize) return;
  trace().Info("net2: initialising itself from its settings");
  Initialize(settings_.appKey);
}

void SimulatedAdNetwork::DoInit(const std::string& appKey, const std::vector<std::string>&) {
  Initialize(appKey);
}

void SimulatedAdNetwork::Initialize(const std::string& appKey) {
  // Comes before the checks, so the receiver object exists even when the initialisation is
  // refused.
  EnsureReceiver();
  if (initialized_) {
    trace().Warn("net2: already initialised; this initialisation is ignored");
    return;
  }
  if (appKey.empty()) {
    trace().Error("net2: initialisation failed: the app key is empty");
    return;
  }
  initialized_ = true;
}

bool SimulatedAdNetwork::DoIsInterstitialReady() {
  EnsureReceiver();
  return state_ == State::Ready;
}

void SimulatedAdNetwork::DoLoadInterstitial() {
  EnsureReceiver();
  if (!initialized_) {
    trace().Warn("net2: loadInterstitial before initialisation is ignored");
    return;
  }
  // A load while one is pending, ready or showing does nothing, so it uses up no random draw.
  if (state_ != State::None) return;
  state_ = State::Loading;
  // Drawn when the load starts, so the sequence of draws follows the calls and not the delivery
  // times.
  const bool fills = random_.Chance(settings_.fillRate);
  // The id ties the outcome to its load. If load 1 is pending, ScriptReady(false) makes the id 2
  // and a new load makes it 3; outcome 1 then finds Loading but 1 != 3, and is dropped.
  events_.Post(trace().time() + settings_.loadLatency, [this, fills, id = ++loadId_] {
    if (state_ == State::Loading && id == loadId_) state_ = fills ? State::Ready : State::None;
  });
}

void SimulatedAdNetwork::ScriptReady(bool ready) {
  if (state_ == State::Showing) return;
  ++loadId_;
  state_ = ready ? State::Ready : State::None;
}

void SimulatedAdNetwork::DoShowInterstitial(const std::string& placement) {
  EnsureReceiver();
  if (state_ == State::Showing) return PostShowFailure(kAlreadyShowing, "An ad is already showing");
  // This includes Loading: the pending load goes on and can still become ready.
  if (state_ != State::Ready) return PostShowFailure(kNoAdToShow, "No ads to show");
  // A scripted failure is used up first and skips the random draw.
  const bool fails = scriptedShowFailures_ > 0 ? (--scriptedShowFailures_, true)
                                               : random_.Chance(settings_.showFailureRate);
  if (fails) {
    // A failed show spends the ad, so another load is needed before the next try.
    state_ = State::None;
    return PostShowFailure(kShowFailed, "Show failed");
  }
  state_ = State::Showing;
  placementOnScreen_ = placement;
  presenter_->FullScreenAdShown(AdFormat::SecondaryInterstitial, placement);
}

void SimulatedAdNetwork::PostShowFailure(int code, std::string description) {
  // Due now but still queued, so the event is raised from Update and not inside the show call.
  events_.Post(trace().time(), [this, error = PlacementError{code, std::move(description)}] {
    trace().Event("net2.interstitialShowFailed", {error.code, error.description});
    OnInterstitialAdShowFailedEvent.Raise(error);
  });
}

bool SimulatedAdNetwork::CloseAd() {
  if (state_ != State::Showing) return false;
  state_ = State::None;
  presenter_->FullScreenAdClosed(AdFormat::SecondaryInterstitial, placementOnScreen_);
  return true;
}

}  // namespace cs
