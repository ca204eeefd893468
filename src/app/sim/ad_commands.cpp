#include "app/sim/ad_commands.h"

#include <cmath>
#include <optional>
#include <vector>

namespace cs {

namespace {

using Words = std::vector<std::string>;

// Reads the optional tail `[CODE] [after SECONDS]` of a load command from `words[first]` on.
struct Tail {
  std::optional<int> code;
  std::optional<double> after;
};

Tail ReadTail(const std::string& where, const Words& words, std::size_t first, bool codeAllowed,
              const std::string& usage) {
  Tail tail;
  std::size_t i = first;
  if (codeAllowed && i < words.size() && words[i] != "after") {
    tail.code = ParseNumber<int>(where, words[i], "an error code (a whole number)");
    ++i;
  }
  if (i < words.size()) {
    if (words[i] != "after" || i + 2 != words.size()) Fail(where, "expected '" + usage + "'");
    const std::string what = "seconds (0 or more) after 'after'";
    const std::string& word = words[i + 1];
    const auto seconds = ParseNumber<double>(where, word, what);
    if (!std::isfinite(seconds) || seconds < 0) {
      Fail(where, "expected " + what + ", got '" + word + "'");
    }
    tail.after = seconds;
  }
  return tail;
}

SimulatedAdSdk::LoadOutcome ReadLoadOutcome(const std::string& where, const Words& w,
                                            std::size_t at, const std::string& usage) {
  if (at >= w.size() || (w[at] != "ok" && w[at] != "fail")) Fail(where, "expected '" + usage + "'");
  const bool fills = w[at] == "ok";
  const Tail tail = ReadTail(where, w, at + 1, !fills, usage);
  return SimulatedAdSdk::LoadOutcome{fills, tail.code.value_or(SimulatedAdSdk::kNoFill),
                                     tail.after};
}

void RunAds(const std::string& where, const Words& w, SimulatedAdSdk& sdk) {
  const std::string& verb = w[1];
  if (verb == "init") {
    const std::string usage = "ads init ok|never [after SECONDS]";
    if (w.size() < 3 || (w[2] != "ok" && w[2] != "never")) Fail(where, "expected '" + usage + "'");
    const Tail tail = ReadTail(where, w, 3, false, usage);
    if (w[2] == "never" && tail.after) Fail(where, "'ads init never' takes no 'after'");
    sdk.ScriptInitialization(w[2] == "ok", tail.after);
  } else if (verb == "load") {
    const std::string usage = "ads load UNIT ok|fail [CODE] [after SECONDS]";
    if (w.size() < 4) Fail(where, "expected '" + usage + "'");
    sdk.ScriptInterstitialLoad(w[2], ReadLoadOutcome(where, w, 3, usage));
  } else if (verb == "rewarded") {
    sdk.ScriptRewardedLoad(
        ReadLoadOutcome(where, w, 2, "ads rewarded ok|fail [CODE] [after SECONDS]"));
  } else if (verb == "display") {
    if (w.size() != 4 || w[3] != "fail") Fail(where, "expected 'ads display UNIT fail'");
    sdk.ScriptDisplayFailure(w[2]);
  } else if (verb == "close") {
    if (w.size() != 2) Fail(where, "expected 'ads close'");
    if (!sdk.CloseAd()) Fail(where, "ads close: no full-screen ad is on screen");
  } else if (verb == "reward") {
    if (w.size() != 2) Fail(where, "expected 'ads reward'");
    if (!sdk.CompleteRewardedVideo()) {
      Fail(where, "ads reward: no rewarded video is on screen, or it has granted its reward");
    }
  } else {
    Fail(where, "unknown ads command '" + verb +
                    "' (expected init, load, rewarded, display, close or reward)");
  }
}

void RunNet2(const std::string& where, const Words& w, SimulatedAdNetwork& net2) {
  const std::string& verb = w[1];
  if (verb == "ready") {
    if (w.size() != 3 || (w[2] != "yes" && w[2] != "no"))
      Fail(where, "expected 'net2 ready yes|no'");
    if (net2.adOnScreen()) Fail(where, "net2 ready: an interstitial is on screen");
    net2.ScriptReady(w[2] == "yes");
  } else if (verb == "show") {
    if (w.size() != 3 || w[2] != "fail") Fail(where, "expected 'net2 show fail'");
    net2.ScriptShowFailure();
  } else if (verb == "receiver") {
    if (w.size() != 3 || w[2] != "present") Fail(where, "expected 'net2 receiver present'");
    net2.EnsureReceiver();
  } else {
    Fail(where, "unknown net2 command '" + verb + "' (expected ready, show or receiver)");
  }
}

}  // namespace

void RunAdCommand(const std::string& where, const ScenarioCommand& command, Backend& backend) {
  const Words& w = command.words;
  if (w[0] == "ads") {
    RunAds(where, w, backend.simulatedAds());
  } else {
    RunNet2(where, w, backend.simulatedNet2());
  }
}

}  // namespace cs
