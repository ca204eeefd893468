// The simulated mediation SDK on its own: the app's calls go straight to it.
#include "platform/adsim/ad_sim_fixture.h"

namespace cs::testing {
namespace {

// A valid key has exactly 86 characters; the tests below reject 85 and 87.
const std::string kValidKey(86, 'k');

class SimulatedSdkTest : public AdSimTest<> {
 protected:
  // Sets a valid key but does not initialise, so that each test can choose when, or whether, that
  // happens.
  SimulatedSdkTest() {
    app.LoadScene("empty", kEmptyScene);
    app.Frames(1, kDt);
    ads().SetSdkKey(kValidKey);
  }
  // Runs just as long as the configured delay of 0.5 seconds. A test that scripts a longer delay
  // has to run the frames itself.
  void Initialize() {
    ads().InitializeSdk();
    Run(0.5);
  }
  std::vector<std::string> Events() const { return app.Texts(TraceKind::Event); }
};

TEST_F(SimulatedSdkTest, ABadKeyFailsInitialisationWithoutShowingTheKey) {
  std::string badCharacter = kValidKey;
  badCharacter[40] = '+';
  // The keys are empty, one character short, one too long, right in length with one forbidden
  // character, and right in length but all spaces.
  for (const std::string& key : {std::string(), std::string(85, 'k'), std::string(87, 'k'),
                                 badCharacter, std::string(86, ' ')}) {
    app.ClearTrace();
    ads().SetSdkKey(key);
    ads().InitializeSdk();
    // Goes well past the 0.5 second delay, so a late "initialized" event would show up in the
    // check below.
    Run(2);
    const auto errors = app.Texts(TraceKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("ads: initialisation failed: the SDK key is not valid", 0), 0u);
    // An empty string is found in any text, so the search would fail for the empty key.
    if (!key.empty()) {
      EXPECT_EQ(errors[0].find(key), std::string::npos);
    }
    // The trace holds the key's length in place of the key, for instance 85 for the short one.
    EXPECT_EQ(app.Lines()[0], "call ads.setSdkKey " + std::to_string(key.size()));
    EXPECT_TRUE(Events().empty());
  }
  // These are 64 characters, so 22 more fill the key up to 86 and each allowed character is tried
  // once.
  const std::string allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  EXPECT_TRUE(SimulatedAdSdk::IsValidSdkKey(allowed + std::string(86 - allowed.size(), 'x')));
}

TEST_F(SimulatedSdkTest, InitialisationCompletesAfterItsDelayAndNeverInsideTheCall) {
  int raised = 0;
  ads().OnSdkInitializedEvent.Subscribe([&](const SdkConfiguration&) { ++raised; });
  // The scripted two seconds replace the configured half second. The checks at 1.95 and 2.05
  // seconds enclose that moment.
  sdk().ScriptInitialization(true, 2.0);
  ads().InitializeSdk();
  EXPECT_EQ(raised, 0);
  Run(1.95);
  EXPECT_EQ(raised, 0);
  Run(0.1);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ads.initialized"}));
  // Every further initialisation call completes again (a new scene's start-up relies on it);
  // a scripted "never" does not.
  sdk().ScriptInitialization(false, std::nullopt);
  ads().InitializeSdk();
  ads().InitializeSdk();
  Run(1);
  EXPECT_EQ(raised, 2);
}

TEST_F(SimulatedSdkTest, LoadsCompleteAfterTheirLatencyWithTheOutcomeCode) {
  struct Case {
    const char* name;
    AdSimSettings settings;
    std::string event;
  };
  // Starts from the common test settings and changes one rate, so each case differs from the first
  // in a single value.
  auto with = [](auto change) {
    AdSimSettings s = TestAdSettings();
    change(s);
    return s;
  };
  const Case cases[] = {
      {"fills", TestAdSettings(), "ads.interstitialLoaded \"u\""},
      {"no fill", with([](AdSimSettings& s) { s.fillRate = 0; }),
       "ads.interstitialLoadFailed \"u\" 204"},
      {"timeout", with([](AdSimSettings& s) { s.timeoutRate = 1; }),
       "ads.interstitialLoadFailed \"u\" -1001"},
      {"no network", with([](AdSimSettings& s) { s.noNetworkRate = 1; }),
       "ads.interstitialLoadFailed \"u\" -1009"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configure(c.settings);
    Initialize();
    // Drops the "initialized" event, so that only the outcome of the load remains to compare.
    app.ClearTrace();
    ads().LoadInterstitial("u");
    ads().LoadInterstitial("u");  // already loading: changes nothing
    Run(0.95);
    EXPECT_TRUE(Events().empty());
    Run(0.1);
    EXPECT_EQ(Events(), (std::vector<std::string>{c.event}));
    // The cases share the unit "u", so a filled ad is shown and closed here and not left ready for
    // the next case.
    if (sdk().interstitialState("u") == SimulatedAdSdk::UnitState::Ready) {
      ads().ShowInterstitial("u");
      Run(0.1);
      sdk().CloseAd();
      Run(0.1);
    }
  }
}

TEST_F(SimulatedSdkTest, ScriptedOutcomesTakePrecedenceOverTheConfiguration) {
  AdSimSettings settings = TestAdSettings();
  settings.fillRate = 0;
  Configure(settings);
  Initialize();
  // Fills after 3 seconds although the configured fill rate is 0.
  sdk().ScriptInterstitialLoad("u", {true, 0, 3.0});
  // Fails with -1009 after a quarter of a second; unlike the interstitial script, this one names
  // no unit.
  sdk().ScriptRewardedLoad({false, -1009, 0.25});
  app.ClearTrace();
  ads().LoadInterstitial("u");
  ads().LoadRewardedAd("r");
  ads().LoadInterstitial("other");
  Run(3.05);
  // The events come in order of completion, not of request: 0.25 seconds for the rewarded ad, 1
  // for the unscripted unit, which follows the fill rate of 0, and 3 for "u".
  EXPECT_EQ(Events(), (std::vector<std::string>{"ads.rewardedLoadFailed \"r\" -1009",
                                                "ads.interstitialLoadFailed \"other\" 204",
                                                "ads.interstitialLoaded \"u\""}));
}

TEST_F(SimulatedSdkTest, LoadsAskedForBeforeInitialisationStartWhenItCompletes) {
  ads().LoadInterstitial("u");
  // Three times the load latency passes and the unit is still loading, because the latency does
  // not count before initialisation.
  Run(3);
  EXPECT_EQ(sdk().interstitialState("u"), SimulatedAdSdk::UnitState::Loading);
  ads().InitializeSdk();
  // Initialisation takes 0.5 seconds and the load 1 more, so the ad is due at 1.5: not yet there
  // at 1.45, ready at 1.55.
  Run(1.45);
  EXPECT_EQ(sdk().interstitialState("u"), SimulatedAdSdk::UnitState::Loading);
  Run(0.1);
  EXPECT_EQ(sdk().interstitialState("u"), SimulatedAdSdk::UnitState::Ready);
}

TEST_F(SimulatedSdkTest, ShowsDisplayOnlyAReadyAdWhileNothingElseIsOnScreen) {
  Initialize();
  for (const char* unit : {"a", "b", "c"}) ads().LoadInterstitial(unit);
  ads().LoadRewardedAd("r");
  // Scripted in advance; it takes effect only when "c" is shown near the end of the test.
  sdk().ScriptDisplayFailure("c");
  Run(1.1);
  app.ClearTrace();
  ads().ShowInterstitial("never-loaded");
  ads().ShowInterstitial("a");
  EXPECT_TRUE(Events().empty());  // delivered at the frame's end, not inside the calls
  ads().ShowInterstitial("b");
  ads().ShowRewardedAd("r");
  Run(0.05);
  // The events keep the order of the calls. Code -24 stands for an ad that is not ready, -23 for a
  // screen already taken, which holds across interstitial and rewarded ads.
  EXPECT_EQ(
      Events(),
      (std::vector<std::string>{
          "ads.interstitialDisplayFailed \"never-loaded\" -24", "ads.interstitialDisplayed \"a\"",
          "ads.interstitialDisplayFailed \"b\" -23", "ads.rewardedDisplayFailed \"r\" -23"}));
  EXPECT_TRUE(sdk().adOnScreen());
  EXPECT_FALSE(ads().IsInterstitialReady("a"));
  ASSERT_TRUE(sdk().CloseAd());
  // A second close finds nothing on screen and says so by returning false.
  EXPECT_FALSE(sdk().CloseAd());
  ads().ShowInterstitial("b");  // still ready after its -23
  Run(0.05);
  sdk().CloseAd();
  // The "hidden" event of "b" is still waiting for the end of a frame, so it survives this
  // clearing and comes first in the list below.
  app.ClearTrace();
  ads().ShowInterstitial("c");  // a scripted display failure spends the ad
  Run(0.05);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ads.interstitialHidden \"b\"",
                                                "ads.interstitialDisplayFailed \"c\" -4205"}));
  EXPECT_EQ(sdk().interstitialState("c"), SimulatedAdSdk::UnitState::Idle);
  EXPECT_EQ(sdk().interstitialState("a"), SimulatedAdSdk::UnitState::Idle);
}

// The two networks share one screen: while the secondary network's ad shows, a show fails
// with -23 and the ad stays ready for when the screen is free.
TEST_F(SimulatedSdkTest, NothingShowsOverTheSecondaryNetworksAd) {
  Initialize();
  ads().LoadInterstitial("a");
  Run(1.1);
  // Makes the secondary network's ad ready at once, without a load or its latency.
  net2().ScriptReady(true);
  app.engine().service<SecondaryAdNetwork>().ShowInterstitial("p1");
  ASSERT_TRUE(net2().adOnScreen());
  app.ClearTrace();
  ads().ShowInterstitial("a");
  Run(0.05);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ads.interstitialDisplayFailed \"a\" -23"}));
  EXPECT_TRUE(ads().IsInterstitialReady("a"));
  ASSERT_TRUE(net2().CloseAd());
  // Clears away the earlier failure, so the list below proves that the same ad is displayed
  // without a new load.
  app.ClearTrace();
  ads().ShowInterstitial("a");
  Run(0.05);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ads.interstitialDisplayed \"a\""}));
}

TEST_F(SimulatedSdkTest, AnEventAnsweredInItsHandlerIsDeliveredOnTheNextFrame) {
  Initialize();
  std::vector<std::uint64_t> frames;
  ads().OnInterstitialDisplayFailedEvent.Subscribe(
      [&](const std::string& unit, const AdErrorInfo&, const AdInfo&) {
        frames.push_back(app.engine().frameCount());
        // The unit was never loaded, so each show fails and raises the event again. The limit of
        // three ends a chain that would otherwise go on frame after frame.
        if (frames.size() < 3) ads().ShowInterstitial(unit);
      });
  ads().ShowInterstitial("u");
  Run(0.1);
  ASSERT_EQ(frames.size(), 3u);
  // If the event were delivered within the same frame, these numbers would be equal.
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_EQ(frames[2], frames[1] + 1);
}

TEST_F(SimulatedSdkTest, TheSameSeedGivesTheSameOutcomes) {
  AdSimSettings settings = TestAdSettings();
  settings.fillRate = 0.5;
  settings.seed = 42;
  std::vector<bool> runs[2];
  for (int r = 0; r < 2; ++r) {
    // Configuring again with the same seed restarts the random sequence; without it the second run
    // would continue where the first one stopped.
    Configure(settings);
    Initialize();
    app.ClearTrace();
    // The units are named by run, "0-3" and then "1-3", because filled ads of the first run are
    // never shown and a unit can't be reused as if it were fresh.
    for (int i = 0; i < 12; ++i) ads().LoadRewardedAd(std::to_string(r) + "-" + std::to_string(i));
    Run(1.1);
    for (const std::string& event : Events()) {
      runs[r].push_back(event.find("Failed") == std::string::npos);
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0].size(), 12u);
  // Two runs in which everything filled would also be equal, so at least one failure has to show
  // that chance played a part.
  EXPECT_NE(std::count(runs[0].begin(), runs[0].end(), false), 0);
}

TEST_F(SimulatedSdkTest, TheDebuggerReportsEveryUnitAndWhatTheAppShares) {
  // Nothing is initialised here, so the load stays pending and the report can list it as loading.
  ads().LoadInterstitial("u");
  ads().ShowBanner("b");
  sdk().ShareWithDebugger({{"counter", "7"}});
  app.ClearTrace();
  ads().ShowMediationDebugger();
  EXPECT_EQ(app.Texts(TraceKind::Log),
            (std::vector<std::string>{
                "mediation debugger: SDK not initialised; age-restricted user false; do not sell "
                "false",
                "mediation debugger: interstitial \"u\": loading",
                "mediation debugger: banner \"b\": shown", "mediation debugger: app counter: 7"}));
  // The fixture has set a valid key, so this proves that the report leaves it out.
  for (const std::string& line : app.Texts(TraceKind::Log)) {
    EXPECT_EQ(line.find(kValidKey), std::string::npos);
  }
}

TEST_F(SimulatedSdkTest, APresenterSeesAdsBannersAndTheDebugger) {
  struct Recorder : AdPresenter {
    std::vector<std::string> seen;
    void FullScreenAdShown(AdFormat, const std::string& unit) override {
      seen.push_back("show " + unit);
    }
    void FullScreenAdClosed(AdFormat, const std::string& unit) override {
      seen.push_back("close " + unit);
    }
    void BannerShown(const std::string& unit) override { seen.push_back("banner " + unit); }
    void BannerHidden(const std::string& unit) override { seen.push_back("no banner " + unit); }
    void DebuggerShown(const std::vector<std::string>&) override { seen.push_back("debugger"); }
  } recorder;
  sdk().SetPresenter(&recorder);
  Initialize();
  ads().LoadInterstitial("u");
  Run(1.1);
  ads().ShowInterstitial("u");
  // No frame runs between the show, the close and the comparison, so the presenter has to be told
  // inside the calls, unlike the subscribers to events.
  sdk().CloseAd();
  ads().ShowBanner("b");
  ads().HideBanner("b");
  ads().ShowMediationDebugger();
  // The recorder is a local variable and is destroyed before the fixture's SDK, so its pointer is
  // taken back first.
  sdk().SetPresenter(nullptr);
  EXPECT_EQ(recorder.seen,
            (std::vector<std::string>{"show u", "close u", "banner b", "no banner b", "debugger"}));
}

}  // namespace
}  // namespace cs::testing
