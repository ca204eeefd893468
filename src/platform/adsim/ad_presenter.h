// How the simulated ad networks put their test ads on screen. A backend that draws (the web
// backend) gives the networks a presenter; the default one draws nothing (headless).
#pragma once

#include <string>
#include <vector>

namespace cs {

enum class AdFormat { Interstitial, Rewarded, SecondaryInterstitial };

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;

  // A full-screen test ad appears (unit identifier, or placement name for the secondary
  // network); it stays until the user closes it.
  virtual void FullScreenAdShown(AdFormat /*format*/, const std::string& /*unit*/) {}
  virtual void FullScreenAdClosed(AdFormat /*format*/, const std::string& /*unit*/) {}
  // The default banner, at the bottom of the screen.
  virtual void BannerShown(const std::string& /*unit*/) {}
  virtual void BannerHidden(const std::string& /*unit*/) {}
  // The mediation debugger, as lines of text.
  virtual void DebuggerShown(const std::vector<std::string>& /*report*/) {}
};

}  // namespace cs
