// The app configuration file: what is not per scene (store page link, ad SDK key, the
// simulated ad networks' behaviour). Its keys: docs/ad-networks.md.
#pragma once

#include <string>

#include "base/read_error.h"
#include "platform/adsim/ad_sim_settings.h"

namespace cs {

class AdSimulation;
class Engine;

struct AppConfig {
  std::string storePageLink;
  std::string adSdkKey;
  AdSimSettings ads;  // the simulated networks' behaviour
};

// Parses and checks a configuration; a bad one raises ReadError naming `file`, the JSON
// location and what is wrong. The store page link must be
// a plain http:// or https:// address (IsStoreLink), so no other kind of link is ever opened
// or shared.
AppConfig ParseAppConfig(std::string_view file, std::string_view text);
AppConfig LoadAppConfig(const std::string& path);

// Puts the configuration into the engine's settings and the simulated ad networks.
void ApplyAppConfig(const AppConfig& config, Engine& engine, AdSimulation& ads);

}  // namespace cs
