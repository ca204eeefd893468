// How the simulated ad networks behave: the "ads" section of the app configuration.
//
//   "ads": {
//     "seed": 1,                  random outcomes are drawn from this seed (0 .. 4294967295)
//     "initDelay": 1,             seconds from an initialisation call to the initialised event
//     "loadLatency": 1,           seconds from a load to its loaded or load-failed event
//     "timeoutRate": 0,           share of loads that fail with -1001 (timeout)
//     "noNetworkRate": 0,         share of loads that fail with -1009 (no network)
//     "fillRate": 1,              share of the other loads that fill; the rest fail with 204
//     "displayFailureRate": 0,    share of shows of a ready ad that fail to display (-4205)
//     "net2": {
//       "autoInitialize": false,  the secondary network initialises itself after the first
//       "appKey": "",             scene has loaded, with this app key and these ad units
//       "adUnits": [],
//       "loadLatency": 1,         seconds from a load to the interstitial being ready (or not)
//       "fillRate": 1,            share of loads that fill
//       "showFailureRate": 0      share of shows of a ready interstitial that fail (520)
//     }
//   }
//
// Every key is optional; the values above are the defaults. Rates are from 0 to 1, and
// timeoutRate + noNetworkRate is at most 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/read_error.h"

namespace cs {

struct SecondaryNetworkSettings {
  bool autoInitialize = false;
  std::string appKey;
  std::vector<std::string> adUnits;
  double loadLatency = 1;
  double fillRate = 1;
  double showFailureRate = 0;
};

struct AdSimSettings {
  std::uint32_t seed = 1;
  double initDelay = 1;
  double loadLatency = 1;
  double timeoutRate = 0;
  double noNetworkRate = 0;
  double fillRate = 1;
  double displayFailureRate = 0;
  SecondaryNetworkSettings net2;
};

// Reads the "ads" section (null reads as all defaults); a value that does not fit raises
// ReadError "/ads/KEY: what is wrong".
AdSimSettings ReadAdSimSettings(const nlohmann::json& section);

}  // namespace cs
