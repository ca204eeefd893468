// Web ads: the simulated ad networks' test ads, drawn on the page.
//
// Implements AdPresenter: a full-screen test interstitial labelled as a test ad with its unit
// identifier and a close button (closing it is the user's close: the hidden event follows),
// a rewarded test video with a countdown of the engine's time, kept here (the reward when it
// runs out; the page shows the seconds left), the default test
// banner at the bottom of the screen, and the mediation debugger as an overlay of its report.
// Nothing is fetched: the ads are drawn by the page itself.
// Lacks: nothing of the interface.
#pragma once

#include "platform/adsim/ad_presenter.h"

namespace cs {

class SimulatedAdSdk;
class SimulatedAdNetwork;

class WebAdPresenter : public AdPresenter {
 public:
  WebAdPresenter(SimulatedAdSdk& sdk, SimulatedAdNetwork& net2) : sdk_(sdk), net2_(net2) {}

  void FullScreenAdShown(AdFormat format, const std::string& unit) override;
  void FullScreenAdClosed(AdFormat format, const std::string& unit) override;
  void BannerShown(const std::string& unit) override;
  void BannerHidden(const std::string& unit) override;
  void DebuggerShown(const std::vector<std::string>& report) override;

  // The user on the page closes the full-screen ad on screen.
  void Close();
  // Frame step 6: the rewarded video on screen counts `seconds` down; the reward once it has
  // run for kRewardSeconds.
  void Update(double seconds);

  static constexpr int kRewardSeconds = 5;

 private:
  SimulatedAdSdk& sdk_;
  SimulatedAdNetwork& net2_;
  // Seconds to the reward while a rewarded video shows, else negative; summed as the engine
  // sums its time, so that five seconds of frames are five seconds here.
  double rewardIn_ = -1;
  int shownLeft_ = 0;  // the whole seconds left, as the page shows them
};

}  // namespace cs
