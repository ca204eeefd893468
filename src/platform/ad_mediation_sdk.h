// The ad mediation SDK: key and privacy flags, initialisation with a completion event,
// interstitial, rewarded and banner units, and the mediation debugger.
//
// Calls return at once; outcomes arrive as events on the main thread, never inside the call
// that caused them. Events are class-wide: subscriptions last for the whole process.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/event.h"
#include "platform/services.h"

namespace cs {

struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
};
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
};
struct AdErrorInfo {
  int code = 0;
  std::string message;
};
struct AdReward {
  std::string label;
  int amount = 0;
};

class AdMediationSdk : public Service {
 public:
  using Interface = AdMediationSdk;                              // what it is offered as
  static constexpr std::string_view kName = "ad mediation SDK";  // in messages

  // The key is traced by its length only: it is a secret of the app's account.
  void SetSdkKey(const std::string& key) {
    trace().Call("ads.setSdkKey", {key.size()});
    DoSetSdkKey(key);
  }
  void SetIsAgeRestrictedUser(bool restricted) {
    trace().Call("ads.setAgeRestricted", {restricted});
    DoSetIsAgeRestrictedUser(restricted);
  }
  void SetDoNotSell(bool doNotSell) {
    trace().Call("ads.setDoNotSell", {doNotSell});
    DoSetDoNotSell(doNotSell);
  }
  void InitializeSdk() {
    trace().Call("ads.initialize");
    DoInitializeSdk();
  }

  void LoadInterstitial(const std::string& unit) {
    trace().Call("ads.loadInterstitial", {unit});
    DoLoadInterstitial(unit);
  }
  bool IsInterstitialReady(const std::string& unit) {
    const bool ready = DoIsInterstitialReady(unit);
    trace().Call("ads.isInterstitialReady", {unit, ready});
    return ready;
  }
  void ShowInterstitial(const std::string& unit) {
    trace().Call("ads.showInterstitial", {unit});
    DoShowInterstitial(unit);
  }

  void LoadRewardedAd(const std::string& unit) {
    trace().Call("ads.loadRewarded", {unit});
    DoLoadRewardedAd(unit);
  }
  bool IsRewardedAdReady(const std::string& unit) {
    const bool ready = DoIsRewardedAdReady(unit);
    trace().Call("ads.isRewardedReady", {unit, ready});
    return ready;
  }
  void ShowRewardedAd(const std::string& unit) {
    trace().Call("ads.showRewarded", {unit});
    DoShowRewardedAd(unit);
  }

  void ShowBanner(const std::string& unit) {
    trace().Call("ads.showBanner", {unit});
    DoShowBanner(unit);
  }
  void HideBanner(const std::string& unit) {
    trace().Call("ads.hideBanner", {unit});
    DoHideBanner(unit);
  }
  void ShowMediationDebugger() {
    trace().Call("ads.showDebugger");
    DoShowMediationDebugger();
  }
  // Values the app shows in the mediation debugger (name, value), such as its fail counters
  // and pending retries; the debugger lists them when it opens.
  void ShareWithDebugger(std::vector<std::pair<std::string, std::string>> values) {
    debuggerValues_ = std::move(values);
  }
  const std::vector<std::pair<std::string, std::string>>& debuggerValues() const {
    return debuggerValues_;
  }

  Event<SdkConfiguration> OnSdkInitializedEvent{"OnSdkInitializedEvent"};

  Event<std::string> OnInterstitialLoadedEvent{"OnInterstitialLoadedEvent"};
  Event<std::string, int> OnInterstitialLoadFailedEvent{"OnInterstitialLoadFailedEvent"};
  Event<std::string, AdInfo> OnInterstitialDisplayedEvent{"OnInterstitialDisplayedEvent"};
  Event<std::string, AdErrorInfo, AdInfo> OnInterstitialDisplayFailedEvent{
      "OnInterstitialDisplayFailedEvent"};
  Event<std::string> OnInterstitialHiddenEvent{"OnInterstitialHiddenEvent"};

  Event<std::string> OnRewardedAdLoadedEvent{"OnRewardedAdLoadedEvent"};
  Event<std::string, int> OnRewardedAdLoadFailedEvent{"OnRewardedAdLoadFailedEvent"};
  Event<std::string, int> OnRewardedAdFailedToDisplayEvent{"OnRewardedAdFailedToDisplayEvent"};
  Event<std::string> OnRewardedAdDisplayedEvent{"OnRewardedAdDisplayedEvent"};
  Event<std::string> OnRewardedAdClickedEvent{"OnRewardedAdClickedEvent"};
  Event<std::string> OnRewardedAdHiddenEvent{"OnRewardedAdHiddenEvent"};
  Event<std::string, AdReward> OnRewardedAdReceivedRewardEvent{"OnRewardedAdReceivedRewardEvent"};
  // The same reward, in the form that also carries the ad info record.
  Event<std::string, AdReward, AdInfo> OnRewardedAdReceivedRewardWithInfoEvent{
      "OnRewardedAdReceivedRewardWithInfoEvent"};

 protected:
  virtual void DoSetSdkKey(const std::string& key) = 0;
  virtual void DoSetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void DoSetDoNotSell(bool doNotSell) = 0;
  virtual void DoInitializeSdk() = 0;
  virtual void DoLoadInterstitial(const std::string& unit) = 0;
  virtual bool DoIsInterstitialReady(const std::string& unit) = 0;
  virtual void DoShowInterstitial(const std::string& unit) = 0;
  virtual void DoLoadRewardedAd(const std::string& unit) = 0;
  virtual bool DoIsRewardedAdReady(const std::string& unit) = 0;
  virtual void DoShowRewardedAd(const std::string& unit) = 0;
  virtual void DoShowBanner(const std::string& unit) = 0;
  virtual void DoHideBanner(const std::string& unit) = 0;
  virtual void DoShowMediationDebugger() = 0;

 private:
  std::vector<std::pair<std::string, std::string>> debuggerValues_;
};

}  // namespace cs
