// The secondary ad network: initialisation with an app key and an ad-unit list, interstitial
// readiness, load and show for a placement, and a show-failed event.
//
// The network's package keeps a persistent event-receiver object named kReceiverObjectName,
// created the first time the app uses the network; finding it tells whether the network has
// been used in this run of the app.
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "platform/services.h"

namespace cs {

struct PlacementError {
  int code = 0;
  std::string description;
};

class SecondaryAdNetwork : public Service {
 public:
  using Interface = SecondaryAdNetwork;                              // what it is offered as
  static constexpr std::string_view kName = "secondary ad network";  // in messages

  static constexpr const char* kReceiverObjectName = "Net2Events";

  void Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    trace().Call("net2.init", {appKey, adUnits});
    DoInit(appKey, adUnits);
  }
  bool IsInterstitialReady() {
    const bool ready = DoIsInterstitialReady();
    trace().Call("net2.isInterstitialReady", {ready});
    return ready;
  }
  void LoadInterstitial() {
    trace().Call("net2.loadInterstitial");
    DoLoadInterstitial();
  }
  void ShowInterstitial(const std::string& placement) {
    trace().Call("net2.showInterstitial", {placement});
    DoShowInterstitial(placement);
  }

  Event<PlacementError> OnInterstitialAdShowFailedEvent{"OnInterstitialAdShowFailedEvent"};

 protected:
  virtual void DoInit(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
  virtual bool DoIsInterstitialReady() = 0;
  virtual void DoLoadInterstitial() = 0;
  virtual void DoShowInterstitial(const std::string& placement) = 0;
};

}  // namespace cs
