// The simulated secondary ad network, shared by every backend.
//
// - Its event-receiver object (a persistent object named kReceiverObjectName) is created the
//   first time anything uses the network: a call of the app, or its own initialisation.
// - Initialisation takes an app key (an empty one fails, with an error line) and the ad-unit
//   list. With autoInitialize set, the network initialises itself after the first scene has
//   loaded, from its own settings.
// - One interstitial at a time: none, loading, ready or showing. A load (only once
//   initialised; before that it is ignored with a warning) makes it ready after the latency,
//   or leaves none when it does not fill.
// - A show for a placement of a ready interstitial puts it on screen until it is closed. A show
//   fails (show-failed event) with 509 when none is ready, 510 while one is on screen, 520
//   when the ready one fails to show (it is spent).
//
// The show-failed event is delivered by Update (frame step 6). Outcomes come from the
// configuration (SecondaryNetworkSettings); scripted ones (Script...) take precedence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsim/ad_event_queue.h"
#include "platform/adsim/ad_presenter.h"
#include "platform/adsim/ad_random.h"
#include "platform/adsim/ad_sim_settings.h"
#include "platform/secondary_ad_network.h"

namespace cs {

class Engine;

class SimulatedAdNetwork : public SecondaryAdNetwork {
 public:
  static constexpr int kNoAdToShow = 509;
  static constexpr int kAlreadyShowing = 510;
  static constexpr int kShowFailed = 520;

  // The engine its event-receiver object lives in (set by the backend, before any use).
  void UseEngine(Engine& engine) { engine_ = &engine; }
  void Configure(const SecondaryNetworkSettings& settings, std::uint32_t seed);
  void SetPresenter(AdPresenter* presenter);

  // ---- Scripted state and outcomes (scenarios and tests)
  // An interstitial is ready now (a load in progress is dropped), or none is.
  void ScriptReady(bool ready);
  // The next show of a ready interstitial fails.
  void ScriptShowFailure() { ++scriptedShowFailures_; }
  // The event-receiver object exists, as if the network had been used earlier in this run.
  void EnsureReceiver();

  // The user closes the interstitial on screen; false when there is none.
  bool CloseAd();
  bool adOnScreen() const { return state_ == State::Showing; }
  bool initialized() const { return initialized_; }
  std::size_t pendingEvents() const { return events_.size(); }

  // The network's own initialisation, after the first scene has loaded.
  void OnSceneLoaded(std::string_view scene) override;
  // Delivers the events that are due (frame step 6).
  void Update();

 protected:
  void DoInit(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  bool DoIsInterstitialReady() override;
  void DoLoadInterstitial() override;
  void DoShowInterstitial(const std::string& placement) override;

 private:
  enum class State { None, Loading, Ready, Showing };

  // The ad-unit list plays no part in the simulation.
  void Initialize(const std::string& appKey);
  void PostShowFailure(int code, std::string description);

  Engine* engine_ = nullptr;
  SecondaryNetworkSettings settings_;
  AdRandom random_;
  AdPresenter defaultPresenter_;
  AdPresenter* presenter_ = &defaultPresenter_;
  AdEventQueue events_;

  bool sceneSeen_ = false;
  bool initialized_ = false;
  State state_ = State::None;
  std::uint64_t loadId_ = 0;  // the load in progress, so a dropped one completes nothing
  std::string placementOnScreen_;
  int scriptedShowFailures_ = 0;
};

}  // namespace cs
