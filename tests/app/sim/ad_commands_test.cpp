// The scenario commands that script the ad networks, run through the scenario player on the
// app's own scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/sim/scenario.h"
#include "app/sim/scenario_player.h"
#include "support/test_app.h"
#include "support/test_folder.h"

namespace cs::testing {
namespace {

// Fixture for scenarios that run on the app's own scene folder and app.json. One player serves a
// whole test, so engine time, the loaded scene and the scripted ad outcomes carry over from one
// Play call to the next, and a test can mix scenario text with direct calls on the SDK.
class AdCommandsTest : public ::testing::Test {
 protected:
  AdCommandsTest()
      : player(PlayerPaths{std::string(CALLSTAGE_SOURCE_DIR) + "/scenes", CALLSTAGE_ASSET_DIR,
                           std::string(CALLSTAGE_SOURCE_DIR) + "/config/app.json"},
               sink) {}

  // The error of a scenario, or "" when it ran.
  std::string Play(const std::string& text) {
    // Parsing and running share one try block, so a malformed line and a command refused while
    // running both come back as text starting with "t.scn:" and the line. Any other exception type
    // escapes and fails the test.
    try {
      player.Run(ParseScenario("t.scn", text));
    } catch (const ReadError& error) {
      return error.what();
    }
    return "";
  }
  // A configuration in which every load that is not scripted fails with no fill.
  std::filesystem::path NoFillConfig() const {
    // The stream is a temporary, destroyed at the end of its statement, so the file is complete
    // and closed before the path is handed to a config command.
    const auto config = folder / "ads.json";
    std::ofstream(config) << R"({"storePageLink": "https://example.com/app", "adSdkKey": ")"
                          << std::string(86, 'k')
                          << R"(", "ads": {"fillRate": 0, "loadLatency": 1, "initDelay": 1}})";
    return config;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    // Keeps only entries of kind Event, in trace order, so the expected lists need not name the
    // calls and warnings between them.
    for (const TraceEntry& e : sink.entries) {
      if (e.kind == TraceKind::Event) events.push_back(e.text);
    }
    return events;
  }

  // Declaration order matters: the player is given the sink when it is built, so the sink must be
  // constructed before it and destroyed after it.
  TestFolder folder;
  MemorySink sink;
  ScenarioPlayer player;
};

// All cases run on one player with no scene loaded and no ad showing, which is what makes a
// well-formed close, click or reward fail. The options have a fixed order, so "ads init ok times 2
// after 1" gets the usage message although each option is valid by itself.
TEST_F(AdCommandsTest, MalformedOrImpossibleCommandsNameTheLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"ads init", "t.scn:1: expected \"ads init ok|never [after SECONDS] [times N]\""},
      {"ads init maybe", "t.scn:1: expected \"ads init ok|never [after SECONDS] [times N]\""},
      {"ads init never after 2", "t.scn:1: \"ads init never\" takes no \"after\""},
      {"ads init never after 2 times 3", "t.scn:1: \"ads init never\" takes no \"after\""},
      {"ads init ok 204", "t.scn:1: expected \"ads init ok|never [after SECONDS] [times N]\""},
      {"ads init ok after", "t.scn:1: expected \"ads init ok|never [after SECONDS] [times N]\""},
      {"ads init ok times 0", "t.scn:1: expected a count of 1 or more after \"times\", got \"0\""},
      {"ads init ok times x",
       "t.scn:1: expected a count of initialisations after \"times\", got \"x\""},
      {"ads init ok times 2 after 1",
       "t.scn:1: expected \"ads init ok|never [after SECONDS] [times N]\""},
      {"ads init ok after -1", "t.scn:1: expected seconds (0 or more) after \"after\", got \"-1\""},
      {"ads init ok after soon",
       "t.scn:1: expected seconds (0 or more) after \"after\", got \"soon\""},
      {"ads load u", "t.scn:1: expected \"ads load UNIT ok|fail [CODE] [after SECONDS]\""},
      {"ads load u maybe", "t.scn:1: expected \"ads load UNIT ok|fail [CODE] [after SECONDS]\""},
      {"ads load u ok 204", "t.scn:1: expected \"ads load UNIT ok|fail [CODE] [after SECONDS]\""},
      {"ads load u fail x", "t.scn:1: expected an error code (a whole number), got \"x\""},
      {"ads load u fail 204 after 1 2",
       "t.scn:1: expected \"ads load UNIT ok|fail [CODE] [after SECONDS]\""},
      {"ads rewarded", "t.scn:1: expected \"ads rewarded [UNIT] ok|fail [CODE] [after SECONDS]\""},
      {"ads rewarded u",
       "t.scn:1: expected \"ads rewarded [UNIT] ok|fail [CODE] [after SECONDS]\""},
      {"ads rewarded u maybe",
       "t.scn:1: expected \"ads rewarded [UNIT] ok|fail [CODE] [after SECONDS]\""},
      {"ads rewarded fail 1.5", "t.scn:1: expected an error code (a whole number), got \"1.5\""},
      {"ads rewarded u fail x", "t.scn:1: expected an error code (a whole number), got \"x\""},
      {"ads display u", "t.scn:1: expected \"ads display UNIT fail\""},
      {"ads display u ok", "t.scn:1: expected \"ads display UNIT fail\""},
      {"ads close now", "t.scn:1: expected \"ads close\""},
      {"ads close", "t.scn:1: ads close: no full-screen ad is on screen"},
      {"ads click", "t.scn:1: ads click: no rewarded video is on screen"},
      {"ads reward",
       "t.scn:1: ads reward: no rewarded video is on screen, or it has granted its reward"},
      {"ads banner",
       "t.scn:1: unknown ads command \"banner\" (expected init, load, rewarded, display, close, "
       "reward or click)"},
      {"net2 ready", "t.scn:1: expected \"net2 ready yes|no\""},
      {"net2 ready maybe", "t.scn:1: expected \"net2 ready yes|no\""},
      {"net2 show ok", "t.scn:1: expected \"net2 show fail\""},
      {"net2 receiver absent", "t.scn:1: expected \"net2 receiver present\""},
      {"net2 load", "t.scn:1: unknown net2 command \"load\" (expected ready, show or receiver)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.line), c.error) << c.line;
}

// The timing picks the path. Initialisation ends 2 s in and the two runs add up to 2.9 s, so at
// the show call the unit scripted ok is loaded, the one failing after 0.5 s has failed, and the
// third, with no delay of its own, is still on the configured latency of 1 s.
TEST_F(AdCommandsTest, ScriptedOutcomesDriveTheMenusManager) {
  const auto config = NoFillConfig();
  // The path is pasted in without quotes, so a temporary folder with a space in its name would
  // split into two words. The rewarded outcome is scripted before the click that starts the load
  // it is meant for.
  const std::string error = Play("config " + config.string() + R"(
ads init ok after 2
ads load "c5a7e9b1d3f20846" fail -1009 after 0.5
ads load "8d2e4b6a1c907f35" ok after 0
ads load "3f1c9a7e52b04d68" fail
ads display "8d2e4b6a1c907f35" fail
net2 receiver present
load menu
run 1.9
run 1
call Ads AdsManger.showInterstitial
frames 2
ads rewarded ok after 1
click Canvas/DeveloperTools
click Canvas/DeveloperSheet/LoadTestVideo
run 2
click Canvas/DeveloperSheet/WatchTestVideo
frames 1
ads click
ads reward
ads close
frames 1
)");
  ASSERT_EQ(error, "");
  // The whole sequence is compared, so an extra or reordered event fails too. A scripted outcome
  // is spent by one load: c5a7e9b1d3f20846 first fails with its scripted -1009, and its next load
  // fails with 204 from the zero fill rate. A scripted fail without a code also reports 204.
  EXPECT_EQ(Events(),
            (std::vector<std::string>{
                "ads.initialized",
                "ads.interstitialLoaded \"8d2e4b6a1c907f35\"",
                "ads.interstitialLoadFailed \"c5a7e9b1d3f20846\" -1009",
                // sdkInter2 fails to display; sdkInter1, still loading, is tried three times
                "ads.interstitialDisplayFailed \"8d2e4b6a1c907f35\" -4205",
                "ads.interstitialDisplayFailed \"3f1c9a7e52b04d68\" -24",
                "ads.interstitialDisplayFailed \"3f1c9a7e52b04d68\" -24",
                "ads.interstitialDisplayFailed \"3f1c9a7e52b04d68\" -24",
                "ads.interstitialLoadFailed \"3f1c9a7e52b04d68\" 204",
                "ads.interstitialLoadFailed \"c5a7e9b1d3f20846\" 204",
                "ads.interstitialLoadFailed \"8d2e4b6a1c907f35\" 204",
                "ads.rewardedLoaded \"6b8d0f2a4c6e8091\"",
                "ads.rewardedDisplayed \"6b8d0f2a4c6e8091\"",
                "ads.rewardedClicked \"6b8d0f2a4c6e8091\"",
                "ads.rewardReceived \"6b8d0f2a4c6e8091\" \"test reward\" 1",
                "ads.rewardedHidden \"6b8d0f2a4c6e8091\"",
            }));
}

// No scene is loaded, so the test itself makes each SDK call and knows which scripted outcome it
// meets. Init outcomes are used up in script order: two calls that never complete, then one that
// completes after 0.5 s.
TEST_F(AdCommandsTest, InitOutcomesCoverSeveralCallsAndRewardedOutcomesOneUnit) {
  ASSERT_EQ(Play("config " + NoFillConfig().string() + R"(
ads init never times 2
ads init ok after 0.5
ads rewarded "r2" ok after 0
ads rewarded fail 7 after 0
)"),
            "");
  AdMediationSdk& ads = player.engine().service<AdMediationSdk>();
  ads.SetSdkKey(std::string(86, 'k'));
  ads.InitializeSdk();
  ads.InitializeSdk();
  // Two seconds is longer than the configured initDelay of 1 s, so an empty list means the calls
  // were swallowed and not merely late.
  ASSERT_EQ(Play("run 2"), "");
  EXPECT_EQ(Events(), std::vector<std::string>{});  // neither of the first two completes
  ads.InitializeSdk();
  ads.InitializeSdk();  // past the scripted ones: the configured delay of 1 s
  // 0.6 s lies between the scripted 0.5 s and the configured 1 s, so just the third call has
  // completed here and the fourth is still pending.
  ASSERT_EQ(Play("run 0.6"), "");
  EXPECT_EQ(Events(), std::vector<std::string>{"ads.initialized"});
  // The unit's own outcome for its unit, the any-unit one for the first other load; each once.
  ads.LoadRewardedAd("r1");
  ads.LoadRewardedAd("r2");
  ads.LoadRewardedAd("r3");
  ASSERT_EQ(Play("run 2"), "");
  // r1 and r2 finish at once, in call order. The fourth initialisation follows 0.4 s into this
  // run, and r3, which has no scripted outcome left, loads after it: the fill rate of 0 does not
  // make this rewarded load fail.
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"ads.initialized", "ads.rewardedLoadFailed \"r1\" 7",
                                      "ads.rewardedLoaded \"r2\"", "ads.initialized",
                                      "ads.rewardedLoaded \"r3\""}));
}

// With no fill the SDK has no interstitial to offer once the 3 s have passed, so the show call
// falls through to the second network, which has been scripted ready.
TEST_F(AdCommandsTest, CloseClosesTheSecondaryNetworksInterstitialWhenTheSdkShowsNone) {
  const auto config = NoFillConfig();
  ASSERT_EQ(Play("config " + config.string() + R"(
load menu
run 3
net2 ready yes
call Ads AdsManger.showInterstitial
frames 1
)"),
            "");
  // Checked first, because without an ad on screen the close below would be refused and prove
  // nothing about which network it reaches.
  ASSERT_TRUE(player.backend().adSimulation().net2.adOnScreen());
  EXPECT_EQ(Play("ads close"), "");
  EXPECT_FALSE(player.backend().adSimulation().net2.adOnScreen());
  // The ad is gone without a frame having run, and a second close is an error, not a silent
  // success.
  EXPECT_EQ(Play("ads close"), "t.scn:1: ads close: no full-screen ad is on screen");
}

}  // namespace
}  // namespace cs::testing
