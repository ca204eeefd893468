/*
 * Puts the ad simulation's events on the page and times the rewarded video. Showing one starts a
 * countdown that Update, run each frame, takes down; at its end the presenter tells the sdk the
 * video is complete. Both countdown members share one rule: a negative rewardIn_ means nothing is
 * counting.
 */
#include "platform/web/web_ads.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/adsim/simulated_ad_network.h"
#include "platform/adsim/simulated_ad_sdk.h"
#include "platform/web/page_calls.h"

namespace cs {

namespace {

const char* KindOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::SecondaryInterstitial:
      return "secondary";
  }
  return "interstitial";
}

}  // namespace

void WebAdPresenter::FullScreenAdShown(AdFormat format, const std::string& unit) {
  js_ad_full_screen(KindOf(format), unit.c_str());
  // Drops a countdown left by an earlier ad, so an interstitial can never earn a reward.
  rewardIn_ = -1;
  if (format != AdFormat::Rewarded) return;
  rewardIn_ = kRewardSeconds;
  shownLeft_ = kRewardSeconds;
  js_ad_countdown(shownLeft_);
}

void WebAdPresenter::FullScreenAdClosed(AdFormat, const std::string&) {
  rewardIn_ = -1;
  js_ad_full_screen_closed();
}

void WebAdPresenter::Update(double seconds) {
  if (rewardIn_ < 0) return;
  rewardIn_ -= seconds;
  // Rounded up: 4.2 seconds left shows 5, and 0 appears only once the time has run out.
  const int left = std::max(0, static_cast<int>(std::ceil(rewardIn_)));
  if (left == shownLeft_) return;
  shownLeft_ = left;
  js_ad_countdown(left);
  if (left > 0) return;
  // Cleared before the call, so completion is reported once and a video started from within it
  // keeps its own countdown.
  rewardIn_ = -1;
  sdk_.CompleteRewardedVideo();
}

void WebAdPresenter::BannerShown(const std::string& unit) {
  js_ad_banner(unit.c_str(), 1);
}

void WebAdPresenter::BannerHidden(const std::string& unit) {
  js_ad_banner(unit.c_str(), 0);
}

void WebAdPresenter::DebuggerShown(const std::vector<std::string>& report) {
  js_ad_debugger(nlohmann::json(report).dump().c_str());
}

void WebAdPresenter::Close() {
  // The ad on screen belongs to one network or the other.
  if (!sdk_.CloseAd()) net2_.CloseAd();
}

}  // namespace cs
