/*
 * Checks how the "ads" object of the app configuration becomes an AdSimSettings value. The first
 * two tests paste a piece of JSON into an otherwise acceptable configuration, so the outcome
 * depends on the ad settings alone. Bad pieces must raise a ReadError whose whole text is
 * compared; good ones are read back field by field. The last test loads the configuration file
 * from the source tree.
 */
#include <gtest/gtest.h>

#include "app/app_config.h"
#include "platform/adsim/ad_sim_settings.h"

namespace cs {
namespace {

// `ads` is pasted in as raw JSON, so a caller can pass an object, an array or a value of the wrong
// type. The link is there because a configuration without one is refused.
std::string ConfigWithAds(const std::string& ads) {
  return R"({"storePageLink": "https://example.com/app", "ads": )" + ads + "}";
}

TEST(AdSettings, BadValuesNameTheFileTheKeyAndTheProblem) {
  struct Case {
    const char* ads;
    const char* error;
  };
  // 4294967296 is one more than the largest 32-bit unsigned seed. Rates of 0.6 and 0.5 are each in
  // range but add up to 1.1, and the error is filed under noNetworkRate.
  const Case cases[] = {
      {R"({"fillRate": 1.5})", "app.json: /ads/fillRate: must be a number from 0 to 1"},
      {R"({"fillRate": "high"})", "app.json: /ads/fillRate: must be a number from 0 to 1"},
      {R"({"loadLatency": -1})",
       "app.json: /ads/loadLatency: must be a number of seconds, 0 or more"},
      {R"({"initDelay": null})",
       "app.json: /ads/initDelay: must be a number of seconds, 0 or more"},
      {R"({"seed": -3})", "app.json: /ads/seed: must be a whole number from 0 to 4294967295"},
      {R"({"seed": 4294967296})",
       "app.json: /ads/seed: must be a whole number from 0 to 4294967295"},
      {R"({"seed": 1.5})", "app.json: /ads/seed: must be a whole number from 0 to 4294967295"},
      {R"({"timeoutRate": 0.6, "noNetworkRate": 0.5})",
       "app.json: /ads/noNetworkRate: timeoutRate + noNetworkRate must be at most 1"},
      {R"({"fill": 1})", "app.json: /ads/fill: unknown key \"fill\""},
      {R"({"net2": []})", "app.json: /ads/net2: must be a JSON object"},
      {R"({"net2": {"autoInitialize": 1}})",
       "app.json: /ads/net2/autoInitialize: must be true or false"},
      {R"({"net2": {"adUnits": ["a", 2]}})", "app.json: /ads/net2/adUnits/1: must be a text"},
      {R"({"net2": {"appKey": 5}})", "app.json: /ads/net2/appKey: must be a text"},
      {R"({"net2": {"showFailureRate": 2}})",
       "app.json: /ads/net2/showFailureRate: must be a number from 0 to 1"},
      {R"({"net2": {"delay": 2}})", "app.json: /ads/net2/delay: unknown key \"delay\""},
      {R"([])", "app.json: /ads: must be a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ads);
    try {
      ParseAppConfig("app.json", ConfigWithAds(c.ads));
      ADD_FAILURE() << "accepted";
    } catch (const ReadError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(AdSettings, EveryKeyIsReadAndAbsentKeysKeepTheirDefaults) {
  // Both levels have a loadLatency and a fillRate, so each gets its own value here (2.5 and 3, 0.7
  // and 0.4): reading one from the other's place would show.
  const AppConfig config = ParseAppConfig("app.json", ConfigWithAds(R"({
    "seed": 4294967295, "initDelay": 0, "loadLatency": 2.5, "timeoutRate": 0.1,
    "noNetworkRate": 0.2, "fillRate": 0.7, "displayFailureRate": 0.05,
    "net2": {"autoInitialize": true, "appKey": "k", "adUnits": ["a", "b"], "loadLatency": 3,
             "fillRate": 0.4, "showFailureRate": 0.3}})"));
  const AdSimSettings s = config.ads;
  EXPECT_EQ(s.seed, 4294967295u);
  EXPECT_EQ(s.initDelay, 0);
  EXPECT_EQ(s.loadLatency, 2.5);
  EXPECT_EQ(s.timeoutRate, 0.1);
  EXPECT_EQ(s.noNetworkRate, 0.2);
  EXPECT_EQ(s.fillRate, 0.7);
  EXPECT_EQ(s.displayFailureRate, 0.05);
  EXPECT_TRUE(s.net2.autoInitialize);
  EXPECT_EQ(s.net2.appKey, "k");
  EXPECT_EQ(s.net2.adUnits, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.net2.loadLatency, 3);
  EXPECT_EQ(s.net2.fillRate, 0.4);
  EXPECT_EQ(s.net2.showFailureRate, 0.3);

  const AdSimSettings defaults = ParseAppConfig("app.json", ConfigWithAds("{}")).ads;
  EXPECT_EQ(defaults.fillRate, 1);
  EXPECT_EQ(defaults.initDelay, 1);
  EXPECT_FALSE(defaults.net2.autoInitialize);
}

TEST(AdSettings, TheAppsOwnConfigurationIsValid) {
  // Reads the real file, so an edit to it that the parser refuses fails here.
  EXPECT_NO_THROW(LoadAppConfig(std::string(CALLSTAGE_SOURCE_DIR) + "/config/app.json"));
}

}  // namespace
}  // namespace cs
