// AdPacing: decides whether a scene's button shows an interstitial, so full-screen ads come
// only at a natural break and never give the pretend call away. A button binds
// `AdPacing.showInterstitial`; the interstitial is asked of the ad manager (AdsManger) only
// when all of these hold, and the trace says which one held it back otherwise:
//   - a call has ended in this run of the app (none at launch), and no call is in progress:
//     a scene whose pacing has `callScene` set is a call, from the Ring tap that loads it until
//     a scene without it loads;
//   - at least `kAfterCallSeconds` have passed since that call ended;
//   - at least `kBetweenInterstitialsSeconds` since the last interstitial it asked for;
//   - at least `kAfterFullScreenAdSeconds` since another full-screen ad (a rewarded video)
//     was closed.
// What it remembers outlives the scenes (it is kept in the engine's settings).
#pragma once

#include <optional>
#include <string_view>

#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class AdPacing : public Component {
 public:
  static constexpr double kAfterCallSeconds = 5;
  static constexpr double kBetweenInterstitialsSeconds = 180;
  static constexpr double kAfterFullScreenAdSeconds = 60;

  static void Register(TypeBuilder<AdPacing>& type);

  // Set on the call's scenes (the countdown, the ringing and the answered call).
  bool callScene = false;

  void Awake() override;

  // Asks the ad manager for an interstitial when the pacing allows one.
  void showInterstitial();

 private:
  // Why no interstitial may show now, or nothing when one may.
  std::optional<std::string_view> HeldBack() const;
  std::optional<double> Moment(std::string_view name) const;
  void Remember(std::string_view name, double time);
};

}  // namespace cs
