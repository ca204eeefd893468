/*
 * Holds back interstitials by comparing the current engine time with moments stored as text in the
 * engine's settings. Awake records a call's start or end as scenes change, and outside calls it
 * also listens for closed rewarded ads. showInterstitial asks HeldBack for a reason to refuse;
 * without one it stamps the time and passes the request to AdsManger.
 */
#include "ads/ad_pacing.h"

#include <string>

#include "ads/ads_manger.h"
#include "engine/engine.h"
#include "platform/ad_mediation_sdk.h"

namespace cs {
namespace {

// The moments the pacing remembers, as engine times in the engine's settings.
constexpr std::string_view kCallStarted = "adPacing.callStarted";
constexpr std::string_view kCallEnded = "adPacing.callEnded";
constexpr std::string_view kLastInterstitial = "adPacing.lastInterstitial";
constexpr std::string_view kLastFullScreenAd = "adPacing.lastFullScreenAd";

}  // namespace

void AdPacing::Register(TypeBuilder<AdPacing>& type) {
  type.Field("callScene", &AdPacing::callScene)
      .Operation("showInterstitial", &AdPacing::showInterstitial);
}

void AdPacing::Awake() {
  const double now = engine().time();
  const std::optional<double> started = Moment(kCallStarted);
  const std::optional<double> ended = Moment(kCallEnded);
  // A call is open while its start is newer than its end. With a start at 10 and no end, a second
  // call scene at 13 changes nothing, and a scene without callScene at 70 stores the end.
  const bool inCall = started && (!ended || *ended < *started);
  if (callScene && !inCall) Remember(kCallStarted, now);
  if (!callScene && inCall) Remember(kCallEnded, now);
  if (callScene) return;
  Subscribe(engine().service<AdMediationSdk>().OnRewardedAdHiddenEvent, "RewardedAdHidden",
            [this](const std::string&) { Remember(kLastFullScreenAd, engine().time()); });
}

void AdPacing::showInterstitial() {
  if (const std::optional<std::string_view> reason = HeldBack()) {
    engine().LogInfo(std::string("Ad pacing: no interstitial ") + std::string(*reason));
    return;
  }
  const std::shared_ptr<AdsManger> ads = AdsManger::Instance.lock();
  if (!ads) {
    engine().LogError("AdPacing.showInterstitial: no AdsManger in this scene");
    return;
  }
  engine().LogInfo("Ad pacing: interstitial");
  // Stamped only once a manager is found, so a missing one does not start the three-minute wait.
  Remember(kLastInterstitial, engine().time());
  ads->showInterstitial();
}

std::optional<std::string_view> AdPacing::HeldBack() const {
  const double now = engine().time();
  const std::optional<double> started = Moment(kCallStarted);
  const std::optional<double> ended = Moment(kCallEnded);
  if (callScene || (started && (!ended || *ended < *started))) return "during a call";
  if (!ended) return "before the first call has ended";
  // An end at 70 refuses at 74 and lets through at exactly 75.
  if (now - *ended < kAfterCallSeconds) return "right after a call";
  const std::optional<double> last = Moment(kLastInterstitial);
  if (last && now - *last < kBetweenInterstitialsSeconds) return "within 3 minutes of the last";
  const std::optional<double> other = Moment(kLastFullScreenAd);
  if (other && now - *other < kAfterFullScreenAdSeconds)
    return "right after another full-screen ad";
  return std::nullopt;
}

std::optional<double> AdPacing::Moment(std::string_view name) const {
  const std::string& text = engine().settings().Text(name);
  // Empty text counts as a moment not yet stored; stod would throw on it.
  if (text.empty()) return std::nullopt;
  return std::stod(text);
}

void AdPacing::Remember(std::string_view name, double time) {
  engine().settings().Set(name, std::to_string(time));
}

}  // namespace cs
