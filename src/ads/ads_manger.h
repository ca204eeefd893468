// AdsManger: the app's advertising component. It starts the ad mediation SDK and the
// secondary ad network, keeps three interstitial units loaded and shows the first ready one
// (sdkInter3, sdkInter2, sdkInter1, then the secondary network), retries failed loads with a
// doubling delay, and offers rewarded video, the banner and the mediation debugger to the
// scenes' buttons. A rewarded video grants nothing.
//
// Bounds of its own: at most one reload of the interstitial units is pending (a new load
// failure replaces it, with its own delay), and at most three fallback shows follow one
// another without a display in between, for the mediation SDK and for the secondary
// network alike; after that a failure brings only what it brings besides the fallback show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/registry.h"
#include "platform/ad_mediation_sdk.h"
#include "platform/secondary_ad_network.h"

namespace cs {

// The app setting that holds the ad mediation SDK's key (the configuration file's key).
inline constexpr std::string_view kAdSdkKeySetting = "adSdkKey";

class AdsManger : public Component {
 public:
  explicit AdsManger(Engine& engine);
  static void Register(TypeBuilder<AdsManger>& type);

  // The most recently created AdsManger; reads as empty once that component is gone.
  static std::weak_ptr<AdsManger> Instance;
  std::string mySdkKey;
  std::string sdkInter1;
  std::string sdkInter2;
  std::string sdkInter3;
  std::string RewardedadUnitId;
  std::string BanneradUnitId;
  std::string secondaryAppKey;
  std::string secondaryInter1;
  std::string secondaryInter2;

 private:
  std::int32_t rewardedFailCount = 0;
  std::int32_t interstitialFailCount = 0;

 public:
  bool conex = false;

  void Awake() override;
  void Start() override;

  // ---- Interstitials
  void InitializeInterstitialAds();
  void showInterstitial();
  bool IsInterstitialAvailable();
  void loadInters();
  void onInterstitialAdShowFailed();

  // ---- Rewarded video
  void InitializeRewardedAds();
  void ShowRewardedVideo();

  // ---- Banner and mediation debugger
  void ShowBanner();
  void HideBanner();
  void TestIntegration();

 private:
  static constexpr std::int32_t kMaxFallbacksInARow = 3;

  Routine StartupRoutine();
  void HandleSdkInitialized(const SdkConfiguration& configuration);

  void LoadInterstitials();
  void HandleInterstitialLoaded(const std::string& unit);
  void HandleInterstitialLoadFailed(const std::string& unit, int code);
  void HandleInterstitialDisplayed(const std::string& unit, const AdInfo& info);
  void HandleInterstitialDisplayFailed(const std::string& unit, const AdErrorInfo& error,
                                       const AdInfo& info);
  void HandleInterstitialReward(const std::string& unit, const AdReward& reward,
                                const AdInfo& info);
  void HandleInterstitialHidden(const std::string& unit);
  void HandleNet2ShowFailed(const PlacementError& error);

  void LoadRewardedAd();
  void HandleRewardedLoaded(const std::string& unit);
  void HandleRewardedLoadFailed(const std::string& unit, int code);
  void HandleRewardedDisplayFailed(const std::string& unit, int code);
  void HandleRewardedDisplayed(const std::string& unit);
  void HandleRewardedClicked(const std::string& unit);
  void HandleRewardedHidden(const std::string& unit);
  void HandleRewardedReward(const std::string& unit, const AdReward& reward);

  // 2^min(6, failures) seconds: 2, 4, ... 64.
  static float RetryDelay(std::int32_t failures);

  // Fallback shows since the last display, of each network.
  std::int32_t fallbacksInARow_ = 0;
  std::int32_t net2FallbacksInARow_ = 0;
};

}  // namespace cs
