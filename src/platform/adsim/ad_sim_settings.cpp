/*
 * Turns the "ads" JSON section into settings by overwriting defaults. Each object's keys are
 * checked first, so a misspelt key is an error rather than a silently kept default; then each
 * present value is checked and copied. Errors carry a path built from `where`, such as
 * "/ads/net2/fillRate". The first error ends the read, so a caller gets complete settings or none.
 */
#include "platform/adsim/ad_sim_settings.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "base/excerpt.h"
#include "base/json_read.h"

namespace cs {

namespace {

using nlohmann::json;

void CheckKeys(const json& node, const std::string& where,
               std::initializer_list<std::string_view> allowed) {
  if (!node.is_object()) throw ReadError(where, "must be a JSON object");
  if (const std::string* key = FirstUnknownKey(node, allowed)) {
    throw ReadError(where + "/" + *key, "unknown key " + QuoteExcerpt(*key));
  }
}

// An absent key leaves `out` untouched, which is how the struct's default survives.
void ReadSeconds(const json& node, const char* key, const std::string& where, double& out) {
  if (!node.contains(key)) return;
  const json& value = node[key];
  // The type test comes first because `get<double>()` itself throws on a text or list, and that
  // error would not carry the path.
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
    throw ReadError(where + "/" + key, "must be a number of seconds, 0 or more");
  }
  out = value.get<double>();
}

void ReadRate(const json& node, const char* key, const std::string& where, double& out) {
  if (!node.contains(key)) return;
  const json& value = node[key];
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= 1)) {
    throw ReadError(where + "/" + key, "must be a number from 0 to 1");
  }
  out = value.get<double>();
}

SecondaryNetworkSettings ReadNet2(const json& node, const std::string& where) {
  CheckKeys(node, where,
            {"autoInitialize", "appKey", "adUnits", "loadLatency", "fillRate", "showFailureRate"});
  SecondaryNetworkSettings net2;
  if (node.contains("autoInitialize")) {
    if (!node["autoInitialize"].is_boolean()) {
      throw ReadError(where + "/autoInitialize", "must be true or false");
    }
    net2.autoInitialize = node["autoInitialize"].get<bool>();
  }
  if (node.contains("appKey")) {
    if (!node["appKey"].is_string()) throw ReadError(where + "/appKey", "must be a text");
    net2.appKey = node["appKey"].get<std::string>();
  }
  if (node.contains("adUnits")) {
    const json& units = node["adUnits"];
    if (!units.is_array()) throw ReadError(where + "/adUnits", "must be a list of texts");
    for (std::size_t i = 0; i < units.size(); ++i) {
      // The index goes into the path: a number as the second unit is reported at
      // "/ads/net2/adUnits/1".
      if (!units[i].is_string())
        throw ReadError(where + "/adUnits/" + std::to_string(i), "must be a text");
      net2.adUnits.push_back(units[i].get<std::string>());
    }
  }
  ReadSeconds(node, "loadLatency", where, net2.loadLatency);
  ReadRate(node, "fillRate", where, net2.fillRate);
  ReadRate(node, "showFailureRate", where, net2.showFailureRate);
  return net2;
}

}  // namespace

AdSimSettings ReadAdSimSettings(const json& section) {
  AdSimSettings settings;
  if (section.is_null()) return settings;
  const std::string where = "/ads";
  CheckKeys(section, where,
            {"seed", "initDelay", "loadLatency", "timeoutRate", "noNetworkRate", "fillRate",
             "displayFailureRate", "net2"});
  if (section.contains("seed")) {
    const json& seed = section["seed"];
    // Compared at 64 bits before narrowing: 4294967296 would otherwise be cast to 0 and accepted.
    // In parsed JSON, -1 and 1.0 are not unsigned numbers, so both are refused here.
    if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > 0xFFFFFFFFull) {
      throw ReadError(where + "/seed", "must be a whole number from 0 to 4294967295");
    }
    settings.seed = static_cast<std::uint32_t>(seed.get<std::uint64_t>());
  }
  ReadSeconds(section, "initDelay", where, settings.initDelay);
  ReadSeconds(section, "loadLatency", where, settings.loadLatency);
  ReadRate(section, "timeoutRate", where, settings.timeoutRate);
  ReadRate(section, "noNetworkRate", where, settings.noNetworkRate);
  ReadRate(section, "fillRate", where, settings.fillRate);
  ReadRate(section, "displayFailureRate", where, settings.displayFailureRate);
  // Each rate can be valid alone while the pair is not: 0.7 and 0.5 add up to 1.2 and are refused.
  // Checked after both reads, so a default counts when only one key is given.
  if (settings.timeoutRate + settings.noNetworkRate > 1) {
    throw ReadError(where + "/noNetworkRate", "timeoutRate + noNetworkRate must be at most 1");
  }
  if (section.contains("net2")) settings.net2 = ReadNet2(section["net2"], where + "/net2");
  return settings;
}

}  // namespace cs
