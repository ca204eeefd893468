/*
 * Simulates ad initialisation, loads and shows as state changes plus events posted with a due
 * time. Load picks an outcome, StartLoad posts its completion, and CompleteLoad makes the unit
 * ready or idle before raising the result. Show and CloseAd change the unit, the shared onScreen_
 * slot and the presenter at once, but the app's callbacks wait in the queue. Nothing posted
 * happens until Update runs, so it must be called regularly. Banners and the debugger report
 * bypass the queue and act within the call.
 */
#include "platform/adsim/simulated_ad_sdk.h"

#include <algorithm>

#include "platform/adsim/simulated_ad_network.h"

namespace cs {

namespace {

constexpr const char* kNetworkName = "Simulated";
const AdReward kTestReward{"test reward", 1};

const char* StateName(SimulatedAdSdk::UnitState state) {
  switch (state) {
    case SimulatedAdSdk::UnitState::Idle:
      return "idle";
    case SimulatedAdSdk::UnitState::Loading:
      return "loading";
    case SimulatedAdSdk::UnitState::Ready:
      return "ready";
    case SimulatedAdSdk::UnitState::Showing:
      return "showing";
  }
  return "idle";
}

// Only interstitial display failures carry this text; the rewarded events and the load failures
// pass the bare code. An unlisted code still gives a usable message, such as "error 7".
std::string ErrorMessage(int code) {
  switch (code) {
    case SimulatedAdSdk::kNoFill:
      return "no fill";
    case SimulatedAdSdk::kTimeout:
      return "timeout";
    case SimulatedAdSdk::kNoNetwork:
      return "no network";
    case SimulatedAdSdk::kAlreadyShowing:
      return "another full-screen ad is already showing";
    case SimulatedAdSdk::kNotReady:
      return "the ad is not ready";
    case SimulatedAdSdk::kDisplayFailed:
      return "the ad failed to display";
  }
  return "error " + std::to_string(code);
}

}  // namespace

// The explicit ranges accept ASCII only and do not depend on the locale, as std::isalnum would.
// The length test comes first, so an empty key is rejected there.
bool SimulatedAdSdk::IsValidSdkKey(const std::string& key) {
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

void SimulatedAdSdk::Configure(const AdSimSettings& settings) {
  settings_ = settings;
  // Reseeding ties the random outcomes to the settings' seed. Scripted outcomes, unit states and
  // events already posted are left as they are.
  random_.Seed(settings.seed);
}

void SimulatedAdSdk::SetPresenter(AdPresenter* presenter) {
  // Null selects the built-in presenter, so presenter_ is never null and the calls through it need
  // no check. The presenter is not owned and must outlive its use here.
  presenter_ = presenter != nullptr ? presenter : &defaultPresenter_;
}

double SimulatedAdSdk::Now() const {
  // All due times are measured on the trace's clock, so delays and latencies are in its units.
  return trace().time();
}

void SimulatedAdSdk::Update() {
  events_.DeliverDue(Now());
}

// ---- Scripted outcomes

void SimulatedAdSdk::ScriptInitialization(bool completes, std::optional<double> after, int times) {
  // A count of zero or less is dropped: DoInitializeSdk removes an entry when its count reaches
  // exactly zero, so such an entry would stay at the front for good.
  if (times > 0) scriptedInits_.push_back(ScriptedInit{completes, after, times});
}

void SimulatedAdSdk::ScriptInterstitialLoad(const std::string& unit, LoadOutcome outcome) {
  scriptedInterstitials_[unit].push_back(outcome);
}

void SimulatedAdSdk::ScriptRewardedLoad(LoadOutcome outcome) {
  scriptedRewarded_.push_back(outcome);
}

void SimulatedAdSdk::ScriptRewardedLoad(const std::string& unit, LoadOutcome outcome) {
  scriptedRewardedUnits_[unit].push_back(outcome);
}

void SimulatedAdSdk::ScriptDisplayFailure(const std::string& unit) {
  // The set keeps duplicates, so scripting the same unit twice makes two of its shows fail.
  scriptedDisplayFailures_.insert(unit);
}

// ---- Initialisation

void SimulatedAdSdk::DoInitializeSdk() {
  if (!IsValidSdkKey(key_)) {
    // An invalid key does not undo an earlier successful initialisation; loads keep working after
    // it.
    if (sdk_ != SdkState::Initialized) sdk_ = SdkState::Failed;
    trace().Error(
        "ads: initialisation failed: the SDK key is not valid (it must be 86 characters of A-Z, "
        "a-z, 0-9, '-' and '_'; the key set has " +
        std::to_string(key_.size()) + " characters)");
    return;
  }
  bool completes = true;
  double delay = settings_.initDelay;
  if (!scriptedInits_.empty()) {
    ScriptedInit& scripted = scriptedInits_.front();
    completes = scripted.completes;
    delay = scripted.after.value_or(delay);
    // The entry may be destroyed here, so its values are copied out first. With a count of 2, the
    // first call leaves 1 and the second removes the entry.
    if (--scripted.times == 0) scriptedInits_.pop_front();
  }
  // Initialising again does not leave the initialised state, so loads asked for meanwhile still
  // start at once. When the outcome is never to complete, a first initialisation stays in this
  // state and its loads keep waiting.
  if (sdk_ != SdkState::Initialized) sdk_ = SdkState::Initializing;
  if (completes) events_.Post(Now() + delay, [this] { CompleteInitialization(); });
}

void SimulatedAdSdk::CompleteInitialization() {
  // A repeated initialisation skips this block but still raises its event below. Waiting loads are
  // started before the event, so its handlers already find those units loading.
  if (sdk_ != SdkState::Initialized) {
    sdk_ = SdkState::Initialized;
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      for (auto& [unit, state] : UnitsOf(format)) {
        if (state.waitingForInit) StartLoad(format, unit, state);
      }
    }
  }
  trace().Event("ads.initialized");
  OnSdkInitializedEvent.Raise(SdkConfiguration{true});
}

// ---- Loads

void SimulatedAdSdk::DoLoadInterstitial(const std::string& unit) {
  Load(AdFormat::Interstitial, unit);
}

void SimulatedAdSdk::DoLoadRewardedAd(const std::string& unit) {
  Load(AdFormat::Rewarded, unit);
}

void SimulatedAdSdk::Load(AdFormat format, const std::string& unit) {
  // Indexing creates the unit on its first load; shows and state queries only look it up.
  Unit& state = UnitsOf(format)[unit];
  if (state.state != UnitState::Idle) return;
  state.state = UnitState::Loading;
  // The outcome is fixed when the load is asked for, not when it starts, so scripted outcomes are
  // used in the order of the calls even while loads wait for initialisation. A load ignored above
  // uses up neither a script nor a random draw.
  state.outcome = NextOutcome(format, unit);
  state.waitingForInit = sdk_ != SdkState::Initialized;
  if (!state.waitingForInit) StartLoad(format, unit, state);
}

// Takes the unit's own script first, then, for rewarded ads only, the any-unit script, and draws
// at random when both are empty.
SimulatedAdSdk::LoadOutcome SimulatedAdSdk::NextOutcome(AdFormat format, const std::string& unit) {
  auto& byUnit = format == AdFormat::Interstitial ? scriptedInterstitials_ : scriptedRewardedUnits_;
  auto it = byUnit.find(unit);
  std::deque<LoadOutcome>* scripted = it != byUnit.end() ? &it->second : nullptr;
  if (format == AdFormat::Rewarded && (scripted == nullptr || scripted->empty())) {
    scripted = &scriptedRewarded_;
  }
  if (scripted != nullptr && !scripted->empty()) {
    LoadOutcome outcome = scripted->front();
    scripted->pop_front();
    return outcome;
  }
  // One draw is split into adjacent bands. With a timeout rate of 0.1 and a no-network rate of
  // 0.2, a draw of 0.05 times out and 0.25 has no network; from 0.3 up, the fill rate decides with
  // a second chance, so it applies only to the loads that remain.
  const double draw = random_.Next();
  if (draw < settings_.timeoutRate) return LoadOutcome{false, kTimeout, std::nullopt};
  if (draw < settings_.timeoutRate + settings_.noNetworkRate) {
    return LoadOutcome{false, kNoNetwork, std::nullopt};
  }
  if (!random_.Chance(settings_.fillRate)) return LoadOutcome{false, kNoFill, std::nullopt};
  return LoadOutcome{};
}

void SimulatedAdSdk::StartLoad(AdFormat format, const std::string& unit, Unit& state) {
  state.waitingForInit = false;
  // The latency counts from the start of the load, not from the request: a load asked for at 0
  // that starts when initialisation completes at 2, with a latency of 1.5, is due at 3.5.
  const double latency = state.outcome.after.value_or(settings_.loadLatency);
  events_.Post(Now() + latency, [this, format, unit] { CompleteLoad(format, unit); });
}

void SimulatedAdSdk::CompleteLoad(AdFormat format, const std::string& unit) {
  Unit& state = UnitsOf(format)[unit];
  // Copied because a handler raised below may load the same unit again, which overwrites the
  // stored outcome. The new state is set before raising for the same reason: a failed unit is
  // already idle, so that reload is accepted.
  const LoadOutcome outcome = state.outcome;
  state.state = outcome.fills ? UnitState::Ready : UnitState::Idle;
  if (format == AdFormat::Interstitial) {
    if (outcome.fills) {
      trace().Event("ads.interstitialLoaded", {unit});
      OnInterstitialLoadedEvent.Raise(unit);
    } else {
      trace().Event("ads.interstitialLoadFailed", {unit, outcome.code});
      OnInterstitialLoadFailedEvent.Raise(unit, outcome.code);
    }
  } else if (outcome.fills) {
    trace().Event("ads.rewardedLoaded", {unit});
    OnRewardedAdLoadedEvent.Raise(unit);
  } else {
    trace().Event("ads.rewardedLoadFailed", {unit, outcome.code});
    OnRewardedAdLoadFailedEvent.Raise(unit, outcome.code);
  }
}

// ---- Readiness and shows

bool SimulatedAdSdk::DoIsInterstitialReady(const std::string& unit) {
  // A unit that was never loaded yields an empty optional, which compares unequal to Ready, so the
  // answer is false.
  return interstitialState(unit) == UnitState::Ready;
}

bool SimulatedAdSdk::DoIsRewardedAdReady(const std::string& unit) {
  return rewardedState(unit) == UnitState::Ready;
}

std::optional<SimulatedAdSdk::UnitState> SimulatedAdSdk::interstitialState(
    const std::string& unit) const {
  auto it = interstitials_.find(unit);
  return it == interstitials_.end() ? std::nullopt : std::optional(it->second.state);
}

std::optional<SimulatedAdSdk::UnitState> SimulatedAdSdk::rewardedState(
    const std::string& unit) const {
  auto it = rewarded_.find(unit);
  return it == rewarded_.end() ? std::nullopt : std::optional(it->second.state);
}

void SimulatedAdSdk::DoShowInterstitial(const std::string& unit) {
  Show(AdFormat::Interstitial, unit);
}

void SimulatedAdSdk::DoShowRewardedAd(const std::string& unit) {
  Show(AdFormat::Rewarded, unit);
}

void SimulatedAdSdk::Show(AdFormat format, const std::string& unit) {
  // The screen is checked before the unit, so showing an unloaded unit while an ad is up reports
  // the occupied screen. Neither early failure changes the unit or uses up a scripted display
  // failure.
  if (onScreen_ || (screenSharer_ != nullptr && screenSharer_->adOnScreen())) {
    return PostDisplayFailure(format, unit, kAlreadyShowing);
  }
  Units& units = UnitsOf(format);
  auto it = units.find(unit);
  if (it == units.end() || it->second.state != UnitState::Ready) {
    return PostDisplayFailure(format, unit, kNotReady);
  }
  auto scripted = scriptedDisplayFailures_.find(unit);
  // Erasing by iterator removes one scripted failure; erasing by value would remove every one for
  // this unit. A scripted failure also skips the random draw. The lookup ignores the format.
  const bool fails = scripted != scriptedDisplayFailures_.end()
                         ? (scriptedDisplayFailures_.erase(scripted), true)
                         : random_.Chance(settings_.displayFailureRate);
  if (fails) {
    // The failed ad is spent, and an idle unit can be loaded again at once.
    it->second.state = UnitState::Idle;
    return PostDisplayFailure(format, unit, kDisplayFailed);
  }
  it->second.state = UnitState::Showing;
  onScreen_ = OnScreen{format, unit};
  presenter_->FullScreenAdShown(format, unit);
  // The format and unit are captured by value because the caller's string may be gone by the time
  // Update delivers this.
  events_.Post(Now(), [this, format, unit] {
    if (format == AdFormat::Interstitial) {
      trace().Event("ads.interstitialDisplayed", {unit});
      OnInterstitialDisplayedEvent.Raise(unit, AdInfo{unit, kNetworkName});
    } else {
      trace().Event("ads.rewardedDisplayed", {unit});
      OnRewardedAdDisplayedEvent.Raise(unit);
    }
  });
}

void SimulatedAdSdk::PostDisplayFailure(AdFormat format, const std::string& unit, int code) {
  events_.Post(Now(), [this, format, unit, code] {
    if (format == AdFormat::Interstitial) {
      trace().Event("ads.interstitialDisplayFailed", {unit, code});
      OnInterstitialDisplayFailedEvent.Raise(unit, AdErrorInfo{code, ErrorMessage(code)},
                                             AdInfo{unit, kNetworkName});
    } else {
      trace().Event("ads.rewardedDisplayFailed", {unit, code});
      OnRewardedAdFailedToDisplayEvent.Raise(unit, code);
    }
  });
}

bool SimulatedAdSdk::CloseAd() {
  if (!onScreen_) return false;
  // Copied before the reset, since the rest of the method and the posted event still need the
  // unit. The slot and the unit are free on return, before the hidden event is delivered.
  const OnScreen closed = *onScreen_;
  onScreen_.reset();
  Units& units = UnitsOf(closed.format);
  if (auto it = units.find(closed.unit); it != units.end()) it->second.state = UnitState::Idle;
  presenter_->FullScreenAdClosed(closed.format, closed.unit);
  events_.Post(Now(), [this, closed] {
    if (closed.format == AdFormat::Interstitial) {
      trace().Event("ads.interstitialHidden", {closed.unit});
      OnInterstitialHiddenEvent.Raise(closed.unit);
    } else {
      trace().Event("ads.rewardedHidden", {closed.unit});
      OnRewardedAdHiddenEvent.Raise(closed.unit);
    }
  });
  return true;
}

bool SimulatedAdSdk::CompleteRewardedVideo() {
  // The rewarded flag belongs to this showing, so a second call for the same video returns false,
  // while the next show starts with a clear flag.
  if (!onScreen_ || onScreen_->format != AdFormat::Rewarded || onScreen_->rewarded) return false;
  onScreen_->rewarded = true;
  // The unit is copied into the event, so the reward still arrives if the ad is closed before the
  // next Update.
  events_.Post(Now(), [this, unit = onScreen_->unit] {
    trace().Event("ads.rewardReceived", {unit, kTestReward.label, kTestReward.amount});
    OnRewardedAdReceivedRewardEvent.Raise(unit, kTestReward);
    OnRewardedAdReceivedRewardWithInfoEvent.Raise(unit, kTestReward, AdInfo{unit, kNetworkName});
  });
  return true;
}

bool SimulatedAdSdk::ClickRewardedVideo() {
  if (!onScreen_ || onScreen_->format != AdFormat::Rewarded) return false;
  events_.Post(Now(), [this, unit = onScreen_->unit] {
    trace().Event("ads.rewardedClicked", {unit});
    OnRewardedAdClickedEvent.Raise(unit);
  });
  return true;
}

// ---- Banners and the debugger

void SimulatedAdSdk::DoShowBanner(const std::string& unit) {
  Banner(unit, true);
}

void SimulatedAdSdk::DoHideBanner(const std::string& unit) {
  Banner(unit, false);
}

void SimulatedAdSdk::Banner(const std::string& unit, bool show) {
  // Inserts only when the unit is new, so the warning appears once per unit, even if the first
  // call is a hide. For a known unit the stored value is updated below.
  auto [it, first] = banners_.try_emplace(unit, show);
  if (first) {
    trace().Warn("ads: banner unit \"" + unit +
                 "\" was never created; a default banner at the bottom of the screen "
                 "stands in for it");
  }
  it->second = show;
  if (show) {
    presenter_->BannerShown(unit);
  } else {
    presenter_->BannerHidden(unit);
  }
}

bool SimulatedAdSdk::bannerShown(const std::string& unit) const {
  auto it = banners_.find(unit);
  return it != banners_.end() && it->second;
}

void SimulatedAdSdk::DoShowMediationDebugger() {
  // Indexed by the numeric value of SdkState, so the order here must match the enumerators.
  static constexpr const char* kSdkStates[] = {"not initialised", "initialising", "initialised",
                                               "initialisation failed (invalid SDK key)"};
  const std::string head = "mediation debugger: ";
  std::vector<std::string> report;
  report.push_back(head + "SDK " + kSdkStates[static_cast<int>(sdk_)] + "; age-restricted user " +
                   (ageRestricted_ ? "true" : "false") + "; do not sell " +
                   (doNotSell_ ? "true" : "false"));
  // Units appear once a load has been asked for, and banners after their first show or hide, each
  // map in order of identifier.
  for (const auto& [unit, state] : interstitials_) {
    report.push_back(head + "interstitial " + JsonQuote(unit) + ": " + StateName(state.state));
  }
  for (const auto& [unit, state] : rewarded_) {
    report.push_back(head + "rewarded " + JsonQuote(unit) + ": " + StateName(state.state));
  }
  for (const auto& [unit, shown] : banners_) {
    report.push_back(head + "banner " + JsonQuote(unit) + ": " + (shown ? "shown" : "hidden"));
  }
  for (const auto& [name, value] : debuggerValues())
    report.push_back(head + "app " + name + ": " + value);
  for (const std::string& line : report) trace().Info(line);
  presenter_->DebuggerShown(report);
}

}  // namespace cs
