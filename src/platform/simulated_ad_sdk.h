// The simulated ad mediation SDK, shared by every backend (the real SDK cannot run here).
#pragma once

#include "platform/ad_mediation_sdk.h"

namespace cs {

class SimulatedAdSdk : public AdMediationSdk {
 public:
  // Delivers the events that are due (frame step 6).
  void Update() {}

 protected:
  void DoSetSdkKey(const std::string&) override {}
  void DoSetIsAgeRestrictedUser(bool) override {}
  void DoSetDoNotSell(bool) override {}
  void DoInitializeSdk() override {}
  void DoLoadInterstitial(const std::string&) override {}
  bool DoIsInterstitialReady(const std::string&) override { return false; }
  void DoShowInterstitial(const std::string&) override {}
  void DoLoadRewardedAd(const std::string&) override {}
  bool DoIsRewardedAdReady(const std::string&) override { return false; }
  void DoShowRewardedAd(const std::string&) override {}
  void DoShowBanner(const std::string&) override {}
  void DoHideBanner(const std::string&) override {}
  void DoShowMediationDebugger() override {}
};

}  // namespace cs
