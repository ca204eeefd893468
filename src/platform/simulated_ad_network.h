// The simulated secondary ad network, shared by every backend.
#pragma once

#include "platform/secondary_ad_network.h"

namespace cs {

class SimulatedAdNetwork : public SecondaryAdNetwork {
 public:
  void Update() {}

 protected:
  void DoInit(const std::string&, const std::vector<std::string>&) override {}
  bool DoIsInterstitialReady() override { return false; }
  void DoLoadInterstitial() override {}
  void DoShowInterstitial(const std::string&) override {}
};

}  // namespace cs
