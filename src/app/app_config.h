// The app configuration file: what is not per scene (store page link, ad SDK key, the
// simulated ad networks' behaviour). Its keys: docs/ad-networks.md.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/adsim/ad_sim_settings.h"

namespace cs {

struct AdSimulation;
class Engine;

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AppConfig {
  std::string storePageLink;
  std::string adSdkKey;
  AdSimSettings ads;  // the simulated networks' behaviour
};

// Parses and checks a configuration; `file` names it in errors. The store page link must be
// a plain http:// or https:// address (IsStoreLink), so no other kind of link is ever opened
// or shared.
AppConfig ParseAppConfig(std::string_view file, std::string_view text);
AppConfig LoadAppConfig(const std::string& path);

// Puts the configuration into the engine's settings and the simulated ad networks.
void ApplyAppConfig(const AppConfig& config, Engine& engine, AdSimulation& ads);

}  // namespace cs
