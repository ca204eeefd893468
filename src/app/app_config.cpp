#include "app/app_config.h"

#include <fstream>
#include <sstream>

#include "platform/adsim/ad_sim_settings.h"
#include "engine/engine.h"
#include "engine/json_position.h"

namespace cs {

namespace {

bool IsWebAddress(const std::string& link) {
  for (const char* scheme : {"https://", "http://"}) {
    const std::string prefix(scheme);
    if (link.size() > prefix.size() && link.compare(0, prefix.size(), prefix) == 0) {
      return link.find_first_of(" \t\r\n\"'<>") == std::string::npos;
    }
  }
  return false;
}

}  // namespace

AppConfig ParseAppConfig(std::string_view file, std::string_view text) {
  const std::string where(file);
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw ConfigError(where + ": " + JsonParseProblem(text, error));
  }
  if (!document.is_object()) throw ConfigError(where + ": the configuration must be a JSON object");
  for (const auto& [key, value] : document.items()) {
    if (key != "storePageLink" && key != "adSdkKey" && key != "ads") {
      throw ConfigError(where + ": /" + key + ": unknown key '" + key + "'");
    }
  }
  AppConfig config;
  if (!document.contains("storePageLink") || !document["storePageLink"].is_string()) {
    throw ConfigError(where + ": /storePageLink: a text is required");
  }
  config.storePageLink = document["storePageLink"].get<std::string>();
  if (!IsWebAddress(config.storePageLink)) {
    throw ConfigError(where + ": /storePageLink: must be an https:// or http:// address");
  }
  if (document.contains("adSdkKey")) {
    if (!document["adSdkKey"].is_string()) throw ConfigError(where + ": /adSdkKey: must be a text");
    config.adSdkKey = document["adSdkKey"].get<std::string>();
  }
  if (document.contains("ads")) {
    if (!document["ads"].is_object()) throw ConfigError(where + ": /ads: must be a JSON object");
    try {
      static_cast<void>(ReadAdSimSettings(document["ads"]));
    } catch (const AdSettingsError& error) {
      throw ConfigError(where + ": " + error.what());
    }
    config.ads = document["ads"];
  }
  return config;
}

AppConfig LoadAppConfig(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigError(path + ": cannot read the configuration file");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseAppConfig(path, text.str());
}

void ApplyAppConfig(const AppConfig& config, Engine& engine) {
  engine.settings().Set("storePageLink", config.storePageLink);
  engine.settings().Set("adSdkKey", config.adSdkKey);
  const AdSimSettings ads = ReadAdSimSettings(config.ads);
  engine.backend().simulatedAds().Configure(ads);
  engine.backend().simulatedNet2().Configure(ads.net2, ads.seed);
}

}  // namespace cs
