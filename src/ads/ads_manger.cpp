/*
 * Loads and shows interstitials, rewarded videos and banners through a mediation SDK, with a
 * second network as the last resort for interstitials. Awake publishes the component, and Start
 * launches a routine that configures, subscribes to and initializes the SDK; the initialized event
 * then wires the interstitial handlers and loads the units. From there events drive the work:
 * failed loads are retried with growing delays, failed displays fall back to another unit, and
 * closed interstitials trigger a reload. Rewarded videos get their handlers only when
 * InitializeRewardedAds is called, separately from this start-up.
 */
#include "ads/ads_manger.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace cs {

// Weak, so it does not keep a manager alive after its scene: callers must lock it and handle null.
// With several managers, the last one to run Awake is the one found here.
std::weak_ptr<AdsManger> AdsManger::Instance;

AdsManger::AdsManger(Engine& engine)
    : mySdkKey(engine.settings().Text(kAdSdkKeySetting)), BanneradUnitId("") {}

// The strings given to Method and RoutineMethod are the ones Invoke, CancelInvoke and StartRoutine
// use below, so a rename must change both places.
void AdsManger::Register(TypeBuilder<AdsManger>& type) {
  type.Field("mySdkKey", &AdsManger::mySdkKey)
      .Secret()
      .Field("sdkInter1", &AdsManger::sdkInter1)
      .Field("sdkInter2", &AdsManger::sdkInter2)
      .Field("sdkInter3", &AdsManger::sdkInter3)
      .Field("RewardedadUnitId", &AdsManger::RewardedadUnitId)
      .Field("BanneradUnitId", &AdsManger::BanneradUnitId)
      .Field("secondaryAppKey", &AdsManger::secondaryAppKey)
      .Field("secondaryInter1", &AdsManger::secondaryInter1)
      .Field("secondaryInter2", &AdsManger::secondaryInter2)
      .Field("conex", &AdsManger::conex)
      .Private("rewardedFailCount", &AdsManger::rewardedFailCount)
      .Private("interstitialFailCount", &AdsManger::interstitialFailCount)
      .Operation("InitializeInterstitialAds", &AdsManger::InitializeInterstitialAds)
      .Operation("showInterstitial", &AdsManger::showInterstitial)
      .Operation("IsInterstitialAvailable", &AdsManger::IsInterstitialAvailable)
      .Operation("loadInters", &AdsManger::loadInters)
      .Operation("onInterstitialAdShowFailed", &AdsManger::onInterstitialAdShowFailed)
      .Operation("InitializeRewardedAds", &AdsManger::InitializeRewardedAds)
      .Operation("ShowRewardedVideo", &AdsManger::ShowRewardedVideo)
      .Operation("ShowBanner", &AdsManger::ShowBanner)
      .Operation("HideBanner", &AdsManger::HideBanner)
      .Operation("TestIntegration", &AdsManger::TestIntegration)
      .Method("LoadInterstitials", &AdsManger::LoadInterstitials)
      .Method("LoadRewardedAd", &AdsManger::LoadRewardedAd)
      .RoutineMethod("StartupRoutine", &AdsManger::StartupRoutine);
}

// ---- Start-up

void AdsManger::Awake() {
  Instance = std::static_pointer_cast<AdsManger>(shared_from_this());
  engine().trace().Call("AdsManger.Instance", {gameObject().Path()});
}

void AdsManger::Start() {
  StartRoutine("StartupRoutine");
}

Routine AdsManger::StartupRoutine() {
  // Hands control back to the engine: the rest runs on a later frame.
  co_await WaitSeconds{0};
  AdMediationSdk& sdk = engine().service<AdMediationSdk>();
  // The key and both privacy flags are set before InitializeSdk, so they are in place when
  // initialization begins.
  sdk.SetSdkKey(mySdkKey);
  sdk.SetIsAgeRestrictedUser(false);
  sdk.SetDoNotSell(false);
  // Subscribed before InitializeSdk, so the event cannot be missed even if it is raised during
  // that call.
  Subscribe(sdk.OnSdkInitializedEvent, "HandleSdkInitialized",
            [this](const SdkConfiguration& c) { HandleSdkInitialized(c); });
  sdk.InitializeSdk();
  sdk.LoadInterstitial(sdkInter3);

  SecondaryAdNetwork& net2 = engine().service<SecondaryAdNetwork>();
  // The receiver object exists once the network has been used in this run of the app.
  if (engine().Find(SecondaryAdNetwork::kReceiverObjectName) == nullptr) {
    net2.Init(secondaryAppKey, {secondaryInter1, secondaryInter2});
  }
  // An ad still ready from an earlier scene is kept and no new one is requested.
  if (!net2.IsInterstitialReady()) net2.LoadInterstitial();
  // Stays outside the Init branch: a manager that finds the network already set up still needs its
  // own handler.
  Subscribe(net2.OnInterstitialAdShowFailedEvent, "onInterstitialAdShowFailed",
            [this](const PlacementError& e) { HandleNet2ShowFailed(e); });
}

void AdsManger::HandleSdkInitialized(const SdkConfiguration&) {
  InitializeInterstitialAds();
}

// ---- Interstitials

void AdsManger::InitializeInterstitialAds() {
  // The handlers are attached first and LoadInterstitials comes last, so the results of that first
  // round reach them.
  AdMediationSdk& sdk = engine().service<AdMediationSdk>();
  Subscribe(sdk.OnInterstitialLoadedEvent, "HandleInterstitialLoaded",
            [this](const std::string& unit) { HandleInterstitialLoaded(unit); });
  Subscribe(
      sdk.OnInterstitialLoadFailedEvent, "HandleInterstitialLoadFailed",
      [this](const std::string& unit, int code) { HandleInterstitialLoadFailed(unit, code); });
  Subscribe(sdk.OnInterstitialDisplayedEvent, "HandleInterstitialDisplayed",
            [this](const std::string& unit, const AdInfo& info) {
              HandleInterstitialDisplayed(unit, info);
            });
  Subscribe(sdk.OnInterstitialDisplayFailedEvent, "HandleInterstitialDisplayFailed",
            [this](const std::string& unit, const AdErrorInfo& error, const AdInfo& info) {
              HandleInterstitialDisplayFailed(unit, error, info);
            });
  Subscribe(sdk.OnRewardedAdReceivedRewardWithInfoEvent, "HandleInterstitialReward",
            [this](const std::string& unit, const AdReward& reward, const AdInfo& info) {
              HandleInterstitialReward(unit, reward, info);
            });
  Subscribe(sdk.OnInterstitialHiddenEvent, "HandleInterstitialHidden",
            [this](const std::string& unit) { HandleInterstitialHidden(unit); });
  LoadInterstitials();
}

void AdsManger::LoadInterstitials() {
  AdMediationSdk& sdk = engine().service<AdMediationSdk>();
  // Requested in the order in which showInterstitial tries them.
  sdk.LoadInterstitial(sdkInter3);
  sdk.LoadInterstitial(sdkInter2);
  sdk.LoadInterstitial(sdkInter1);
}

void AdsManger::showInterstitial() {
  AdMediationSdk& sdk = engine().service<AdMediationSdk>();
  // Shows the first ready unit and stops: with sdkInter3 not ready and sdkInter2 ready, sdkInter2
  // is shown and sdkInter1 is not checked. The second network is tried only when none of the three
  // is ready; if it has nothing either, the call does nothing.
  for (const std::string* unit : {&sdkInter3, &sdkInter2, &sdkInter1}) {
    if (sdk.IsInterstitialReady(*unit)) {
      sdk.ShowInterstitial(*unit);
      return;
    }
  }
  if (IsInterstitialAvailable()) {
    // Each new show on the second network starts with a full allowance of fallbacks for
    // HandleNet2ShowFailed.
    net2FallbacksInARow_ = 0;
    engine().service<SecondaryAdNetwork>().ShowInterstitial(secondaryInter1);
    sdk.LoadInterstitial(sdkInter3);
  }
}

// Answers for the second network alone; a ready unit of the mediation SDK does not count.
bool AdsManger::IsInterstitialAvailable() {
  return engine().service<SecondaryAdNetwork>().IsInterstitialReady();
}

void AdsManger::loadInters() {
  engine().service<SecondaryAdNetwork>().LoadInterstitial();
}

void AdsManger::onInterstitialAdShowFailed() {
  engine().service<SecondaryAdNetwork>().ShowInterstitial(secondaryInter2);
}

void AdsManger::HandleNet2ShowFailed(const PlacementError&) {
  // The network reports no display, so its fallbacks count from the waterfall's show.
  if (net2FallbacksInARow_ >= kMaxFallbacksInARow) return;
  // Counted before the next show, so a placement that keeps failing stops at the cap instead of
  // looping through this event.
  ++net2FallbacksInARow_;
  onInterstitialAdShowFailed();
}

// Seconds to wait, doubling with each failure and capped at 64: 1 failure gives 2, 3 give 8, and 6
// or more give 64.
float AdsManger::RetryDelay(std::int32_t failures) {
  return static_cast<float>(std::pow(2.0, std::min(6, failures)));
}

// The count is shared by the three units and the unit is ignored, so one successful load brings
// the next retry delay back to 2 seconds.
void AdsManger::HandleInterstitialLoaded(const std::string&) {
  interstitialFailCount = 0;
}

void AdsManger::HandleInterstitialLoadFailed(const std::string&, int) {
  ++interstitialFailCount;
  // One reload pending at most: the latest failure's delay replaces the earlier one.
  CancelInvoke("LoadInterstitials");
  // If all three units of a first round fail, the count reaches 3 and a single reload of all of
  // them runs 8 seconds after the last failure.
  Invoke("LoadInterstitials", RetryDelay(interstitialFailCount));
}

void AdsManger::HandleInterstitialDisplayed(const std::string& unit, const AdInfo&) {
  fallbacksInARow_ = 0;
  engine().LogInfo("Dispayeeed" + unit);
}

void AdsManger::HandleInterstitialDisplayFailed(const std::string& unit, const AdErrorInfo&,
                                                const AdInfo&) {
  // A failed sdkInter3 leads to sdkInter2, and any other unit leads to sdkInter1, even sdkInter1
  // itself, so the cap is what ends a chain of failures. The count returns to zero when an
  // interstitial is displayed, not when a new show is requested.
  if (fallbacksInARow_ < kMaxFallbacksInARow) {
    ++fallbacksInARow_;
    engine().service<AdMediationSdk>().ShowInterstitial(unit == sdkInter3 ? sdkInter2 : sdkInter1);
  }
  // Runs past the cap too, so the units are requested again after every failed display.
  LoadInterstitials();
}

void AdsManger::HandleInterstitialReward(const std::string&, const AdReward&, const AdInfo&) {}

void AdsManger::HandleInterstitialHidden(const std::string&) {
  LoadInterstitials();
}

// ---- Rewarded video

void AdsManger::InitializeRewardedAds() {
  AdMediationSdk& sdk = engine().service<AdMediationSdk>();
  Subscribe(sdk.OnRewardedAdLoadedEvent, "HandleRewardedLoaded",
            [this](const std::string& unit) { HandleRewardedLoaded(unit); });
  Subscribe(sdk.OnRewardedAdLoadFailedEvent, "HandleRewardedLoadFailed",
            [this](const std::string& unit, int code) { HandleRewardedLoadFailed(unit, code); });
  Subscribe(sdk.OnRewardedAdFailedToDisplayEvent, "HandleRewardedDisplayFailed",
            [this](const std::string& unit, int code) { HandleRewardedDisplayFailed(unit, code); });
  Subscribe(sdk.OnRewardedAdDisplayedEvent, "HandleRewardedDisplayed",
            [this](const std::string& unit) { HandleRewardedDisplayed(unit); });
  Subscribe(sdk.OnRewardedAdClickedEvent, "HandleRewardedClicked",
            [this](const std::string& unit) { HandleRewardedClicked(unit); });
  Subscribe(sdk.OnRewardedAdHiddenEvent, "HandleRewardedHidden",
            [this](const std::string& unit) { HandleRewardedHidden(unit); });
  Subscribe(sdk.OnRewardedAdReceivedRewardEvent, "HandleRewardedReward",
            [this](const std::string& unit, const AdReward& reward) {
              HandleRewardedReward(unit, reward);
            });
  LoadRewardedAd();
}

void AdsManger::ShowRewardedVideo() {
  AdMediationSdk& sdk = engine().service<AdMediationSdk>();
  // When no video is ready, this call only requests one; HandleRewardedLoaded does not show it, so
  // the user has to ask again.
  if (sdk.IsRewardedAdReady(RewardedadUnitId)) {
    sdk.ShowRewardedAd(RewardedadUnitId);
  } else {
    LoadRewardedAd();
  }
}

void AdsManger::LoadRewardedAd() {
  engine().service<AdMediationSdk>().LoadRewardedAd(RewardedadUnitId);
}

void AdsManger::HandleRewardedLoaded(const std::string&) {
  rewardedFailCount = 0;
}

void AdsManger::HandleRewardedLoadFailed(const std::string&, int) {
  ++rewardedFailCount;
  // The first failure waits 2 seconds and the second 4, by the same rule as interstitials but with
  // a separate count.
  Invoke("LoadRewardedAd", RetryDelay(rewardedFailCount));
}

// Reloads at once and leaves rewardedFailCount alone, since that count spaces out failed loads,
// not failed displays.
void AdsManger::HandleRewardedDisplayFailed(const std::string&, int) {
  LoadRewardedAd();
}

void AdsManger::HandleRewardedDisplayed(const std::string&) {}

void AdsManger::HandleRewardedClicked(const std::string&) {}

void AdsManger::HandleRewardedHidden(const std::string&) {}

void AdsManger::HandleRewardedReward(const std::string&, const AdReward&) {}

// ---- Banner and mediation debugger

void AdsManger::ShowBanner() {
  engine().service<AdMediationSdk>().ShowBanner(BanneradUnitId);
  engine().LogInfo("show banner");
}

void AdsManger::HideBanner() {
  engine().service<AdMediationSdk>().HideBanner(BanneradUnitId);
  engine().LogInfo("hide banner");
}

void AdsManger::TestIntegration() {
  const std::string& type = this->type().name;
  const DelayedCalls& pending = engine().delayedCalls();
  // The counters are handed over before the debugger opens. Pending calls are looked up by type
  // and method name, not by object, so the figures are not limited to this manager.
  engine().service<AdMediationSdk>().ShareWithDebugger({
      {"interstitialFailCount", std::to_string(interstitialFailCount)},
      {"rewardedFailCount", std::to_string(rewardedFailCount)},
      {"pending LoadInterstitials",
       std::to_string(pending.CountPending(type + ".LoadInterstitials"))},
      {"pending LoadRewardedAd", std::to_string(pending.CountPending(type + ".LoadRewardedAd"))},
  });
  engine().service<AdMediationSdk>().ShowMediationDebugger();
}

}  // namespace cs
