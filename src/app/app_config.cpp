/*
 * Turns the JSON configuration into a checked AppConfig, then hands its values to the engine's
 * settings and the simulated ad networks. Parsing touches nothing outside its own result, and the
 * first problem found ends it with a ReadError, so a bad file changes no setting.
 */
#include "app/app_config.h"

#include <nlohmann/json.hpp>

#include "ads/ads_manger.h"
#include "app/store_link.h"
#include "base/excerpt.h"
#include "base/json_position.h"
#include "base/json_read.h"
#include "base/text_file.h"
#include "call/open_scenes.h"
#include "engine/engine.h"
#include "platform/adsim/ad_simulation.h"

namespace cs {

AppConfig ParseAppConfig(std::string_view file, std::string_view text) {
  const std::string where(file);
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw ReadError(where, JsonParseProblem(text, error));
  }
  if (!document.is_object()) throw ReadError(where, "the configuration must be a JSON object");
  // A misspelt optional key is reported here instead of quietly leaving its default in place.
  if (const std::string* key = FirstUnknownKey(document, {"storePageLink", "adSdkKey", "ads"})) {
    throw ReadError("/" + *key, "unknown key " + QuoteExcerpt(*key)).Within(where);
  }
  AppConfig config;
  if (!document.contains("storePageLink") || !document["storePageLink"].is_string()) {
    throw ReadError("/storePageLink", "a text is required").Within(where);
  }
  config.storePageLink = document["storePageLink"].get<std::string>();
  if (!IsStoreLink(config.storePageLink)) {
    throw ReadError("/storePageLink", "must be an https:// or http:// address").Within(where);
  }
  // Without the contains test, operator[] on this non-const document would insert a null for a
  // missing key, and the text check would then refuse it.
  if (document.contains("adSdkKey")) {
    if (!document["adSdkKey"].is_string())
      throw ReadError("/adSdkKey", "must be a text").Within(where);
    config.adSdkKey = document["adSdkKey"].get<std::string>();
  }
  if (document.contains("ads")) {
    try {
      config.ads = ReadAdSimSettings(document["ads"]);
    } catch (ReadError& error) {
      // The error is caught by reference, so the bare throw passes on the same object with the
      // file name added.
      error.Within(where);
      throw;
    }
  }
  return config;
}

AppConfig LoadAppConfig(const std::string& path) {
  return ParseAppConfig(path, ReadTextFile(path, "cannot read the configuration file"));
}

void ApplyAppConfig(const AppConfig& config, Engine& engine, AdSimulation& ads) {
  engine.settings().Set(kStorePageLinkSetting, config.storePageLink);
  engine.settings().Set(kAdSdkKeySetting, config.adSdkKey);
  ads.Configure(config.ads);
}

}  // namespace cs
