// The simulated ad mediation SDK, shared by every backend (the real SDK cannot run here).
//
// - Key: 86 characters of A-Z, a-z, 0-9, '-' and '_'. With any other key an initialisation
//   fails with an error line that never shows the key.
// - Initialisation: the initialised event follows every initialisation call after the
//   configured delay. Loads asked for before the SDK is initialised start when it is.
// - Units (interstitial and rewarded, by identifier): idle, loading, ready or showing. A load
//   of an idle unit completes after the latency with the loaded event, or the load-failed
//   event with 204 (no fill), -1001 (timeout) or -1009 (no network); a load of a unit that is
//   loading, ready or showing changes nothing. A show of a ready unit displays it (displayed
//   event) and the ad stays on screen until it is closed (hidden event); a show while another
//   full-screen ad is on screen fails to display with -23, a show of a unit that is not ready
//   with -24, a display failure of a ready ad with -4205 (the ad is spent).
// - Rewarded video: the reward follows when the video is watched to the end.
// - Banners: nothing creates them; a show or hide of a banner unit shows or hides a default
//   banner at the bottom of the screen, with a warning the first time for each unit.
// - Mediation debugger: a report in the log of the SDK's state, every unit's state and what
//   the app shares with it (its counters and pending retries).
//
// Events are delivered by Update (frame step 6). Outcomes come from the configuration
// (AdSimSettings); scripted outcomes (Script...) take precedence.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ad_mediation_sdk.h"
#include "platform/adsim/ad_event_queue.h"
#include "platform/adsim/ad_presenter.h"
#include "platform/adsim/ad_random.h"
#include "platform/adsim/ad_sim_settings.h"

namespace cs {

class SimulatedAdNetwork;

class SimulatedAdSdk : public AdMediationSdk {
 public:
  // Error codes of the events.
  static constexpr int kNoFill = 204;
  static constexpr int kTimeout = -1001;
  static constexpr int kNoNetwork = -1009;
  static constexpr int kAlreadyShowing = -23;
  static constexpr int kNotReady = -24;
  static constexpr int kDisplayFailed = -4205;

  static bool IsValidSdkKey(const std::string& key);

  enum class UnitState { Idle, Loading, Ready, Showing };

  // The outcome of one load; `after` replaces the configured latency.
  struct LoadOutcome {
    bool fills = true;
    int code = kNoFill;
    std::optional<double> after;
  };

  void Configure(const AdSimSettings& settings);
  void SetPresenter(AdPresenter* presenter);

  // ---- Scripted outcomes (scenarios and tests), each used by the next matching call.
  // The next `times` initialisations complete (after `after`, or the configured delay) or
  // never.
  void ScriptInitialization(bool completes, std::optional<double> after, int times = 1);
  void ScriptInterstitialLoad(const std::string& unit, LoadOutcome outcome);
  void ScriptRewardedLoad(LoadOutcome outcome);  // the next rewarded load, of any unit
  // The next rewarded load of `unit`; it takes precedence over the any-unit outcomes.
  void ScriptRewardedLoad(const std::string& unit, LoadOutcome outcome);
  void ScriptDisplayFailure(const std::string& unit);  // the next show of a ready `unit`

  // ---- The user, on the ad on screen; false when there is none to act on.
  // Closes the full-screen ad on screen (hidden event).
  bool CloseAd();
  // The rewarded video on screen is watched to the end (reward events), once per video.
  bool CompleteRewardedVideo();
  // The user clicks the rewarded video on screen (clicked event); false when none is.
  bool ClickRewardedVideo();
  bool adOnScreen() const { return onScreen_.has_value(); }
  // Another network whose full-screen ad shares the screen: a show while its ad is on screen
  // fails with -23 too.
  void ShareScreenWith(const SimulatedAdNetwork* other) { screenSharer_ = other; }

  std::optional<UnitState> interstitialState(const std::string& unit) const;
  std::optional<UnitState> rewardedState(const std::string& unit) const;
  bool bannerShown(const std::string& unit) const;
  std::size_t pendingEvents() const { return events_.size(); }

  // Delivers the events that are due (frame step 6).
  void Update();

 protected:
  void DoSetSdkKey(const std::string& key) override { key_ = key; }
  void DoSetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
  void DoSetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
  void DoInitializeSdk() override;
  void DoLoadInterstitial(const std::string& unit) override;
  bool DoIsInterstitialReady(const std::string& unit) override;
  void DoShowInterstitial(const std::string& unit) override;
  void DoLoadRewardedAd(const std::string& unit) override;
  bool DoIsRewardedAdReady(const std::string& unit) override;
  void DoShowRewardedAd(const std::string& unit) override;
  void DoShowBanner(const std::string& unit) override;
  void DoHideBanner(const std::string& unit) override;
  void DoShowMediationDebugger() override;

 private:
  enum class SdkState { NotInitialized, Initializing, Initialized, Failed };
  struct Unit {
    UnitState state = UnitState::Idle;
    bool waitingForInit = false;  // loading, but the SDK is not initialised yet
    LoadOutcome outcome;          // of the load in progress
  };
  struct OnScreen {
    AdFormat format;
    std::string unit;
    bool rewarded = false;  // the reward has been granted
  };
  using Units = std::map<std::string, Unit, std::less<>>;

  double Now() const;
  void Load(AdFormat format, const std::string& unit);
  LoadOutcome NextOutcome(AdFormat format, const std::string& unit);
  void StartLoad(AdFormat format, const std::string& unit, Unit& state);
  void CompleteLoad(AdFormat format, const std::string& unit);
  void Show(AdFormat format, const std::string& unit);
  void PostDisplayFailure(AdFormat format, const std::string& unit, int code);
  void CompleteInitialization();
  void Banner(const std::string& unit, bool show);
  Units& UnitsOf(AdFormat format) {
    return format == AdFormat::Rewarded ? rewarded_ : interstitials_;
  }

  AdSimSettings settings_;
  AdRandom random_;
  AdPresenter defaultPresenter_;
  AdPresenter* presenter_ = &defaultPresenter_;
  AdEventQueue events_;

  std::string key_;
  bool ageRestricted_ = false;
  bool doNotSell_ = false;
  SdkState sdk_ = SdkState::NotInitialized;

  Units interstitials_;
  Units rewarded_;
  std::optional<OnScreen> onScreen_;
  const SimulatedAdNetwork* screenSharer_ = nullptr;
  std::map<std::string, bool, std::less<>> banners_;  // unit -> shown

  struct ScriptedInit {
    bool completes = true;
    std::optional<double> after;
    int times = 1;  // initialisations left that take this outcome
  };
  std::deque<ScriptedInit> scriptedInits_;
  std::map<std::string, std::deque<LoadOutcome>, std::less<>> scriptedInterstitials_;
  std::map<std::string, std::deque<LoadOutcome>, std::less<>> scriptedRewardedUnits_;
  std::deque<LoadOutcome> scriptedRewarded_;
  std::multiset<std::string, std::less<>> scriptedDisplayFailures_;
};

}  // namespace cs
