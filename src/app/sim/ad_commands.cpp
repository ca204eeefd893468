// The commands that script the simulated ad networks (`ads ...`, `net2 ...`;
// docs/scenario-format.md, "Ad network commands").
#include <cmath>
#include <optional>

#include "app/sim/command_table.h"
#include "app/sim/scenario.h"
#include "app/sim/scenario_player.h"
#include "base/excerpt.h"

namespace cs {

namespace {

// Reads the optional tail `[CODE] [after SECONDS]` of a command from `args[first]` on.
struct Tail {
  // Empty when the command names no code; ReadLoadOutcome then uses kNoFill.
  std::optional<int> code;
  // Empty when there is no "after", which is passed on as such and not as 0 seconds.
  std::optional<double> after;
};

// For `ads load UNIT fail 7 after 2` the args are UNIT, fail, 7, after, 2 and `first` is 2: the
// code is read at index 2, and "after" at index 3 must leave exactly one more word (3 + 2 == 5).
// An absent tail is valid.
Tail ReadTail(const std::string& where, const Words& args, std::size_t first, bool codeAllowed,
              std::string_view usage) {
  Tail tail;
  std::size_t i = first;
  // Where no code is allowed, a number in this place falls through to the "after" check and is
  // refused.
  if (codeAllowed && i < args.size() && args[i] != "after") {
    tail.code = ParseNumber<int>(where, args[i], "an error code (a whole number)");
    ++i;
  }
  if (i < args.size()) {
    if (args[i] != "after" || i + 2 != args.size()) {
      throw ReadError(where, "expected \"" + std::string(usage) + "\"");
    }
    const std::string what = "seconds (0 or more) after \"after\"";
    const std::string& word = args[i + 1];
    const auto seconds = ParseNumber<double>(where, word, what);
    // A NaN compares false with `< 0`, so the sign test alone would let it through.
    if (!std::isfinite(seconds) || seconds < 0) {
      throw ReadError(where, "expected " + what + ", got " + QuoteExcerpt(word));
    }
    tail.after = seconds;
  }
  return tail;
}

// `at` is the index of the outcome word and must be within `args`. A code is accepted only after
// "fail", so `ok 7` is refused.
SimulatedAdSdk::LoadOutcome ReadLoadOutcome(const std::string& where, const Words& args,
                                            std::size_t at, std::string_view usage) {
  if (args[at] != "ok" && args[at] != "fail")
    throw ReadError(where, "expected \"" + std::string(usage) + "\"");
  const bool fills = args[at] == "ok";
  const Tail tail = ReadTail(where, args, at + 1, !fills, usage);
  return SimulatedAdSdk::LoadOutcome{fills, tail.code.value_or(SimulatedAdSdk::kNoFill),
                                     tail.after};
}

constexpr std::string_view kInitUsage = "ads init ok|never [after SECONDS] [times N]";
constexpr std::string_view kLoadUsage = "ads load UNIT ok|fail [CODE] [after SECONDS]";
constexpr std::string_view kRewardedUsage = "ads rewarded [UNIT] ok|fail [CODE] [after SECONDS]";

SimulatedAdSdk& Sdk(ScenarioPlayer& p) {
  return p.backend().adSimulation().sdk;
}
SimulatedAdNetwork& Net2(ScenarioPlayer& p) {
  return p.backend().adSimulation().net2;
}

void Init(ScenarioPlayer& p, const std::string& where, const Words& a) {
  if (a[0] != "ok" && a[0] != "never")
    throw ReadError(where, "expected \"" + std::string(kInitUsage) + "\"");
  // `times N` ends the command; the words between the outcome and it are the tail.
  Words words = a;
  int times = 1;
  // Three words at least keep the outcome in front. `ok after 2 times 3` has "times" at index 3 of
  // 5, so `times` becomes 3 and `ok after 2` is left for ReadTail. A "times" without its count is
  // left in place, and ReadTail refuses it.
  if (words.size() >= 3 && words[words.size() - 2] == "times") {
    // Refers into `words`, so it may be used only before the resize below drops that word.
    const std::string& count = words.back();
    times = ParseNumber<int>(where, count, "a count of initialisations after \"times\"");
    if (times < 1) {
      throw ReadError(where,
                      "expected a count of 1 or more after \"times\", got " + QuoteExcerpt(count));
    }
    words.resize(words.size() - 2);
  }
  const Tail tail = ReadTail(where, words, 1, false, kInitUsage);
  if (a[0] == "never" && tail.after)
    throw ReadError(where, "\"ads init never\" takes no \"after\"");
  Sdk(p).ScriptInitialization(a[0] == "ok", tail.after, times);
}

void Load(ScenarioPlayer& p, const std::string& where, const Words& a) {
  Sdk(p).ScriptInterstitialLoad(a[0], ReadLoadOutcome(where, a, 1, kLoadUsage));
}

// The first word is the unit unless it is the outcome: `ads rewarded ok` is of any unit.
void Rewarded(ScenarioPlayer& p, const std::string& where, const Words& a) {
  // A unit that is itself called "ok" or "fail" can therefore not be named in this command.
  if (a[0] == "ok" || a[0] == "fail") {
    Sdk(p).ScriptRewardedLoad(ReadLoadOutcome(where, a, 0, kRewardedUsage));
    return;
  }
  // The table admits a single word for the sake of `ads rewarded ok`, so a lone unit has to be
  // caught here, before ReadLoadOutcome reads a[1].
  if (a.size() < 2) throw ReadError(where, "expected \"" + std::string(kRewardedUsage) + "\"");
  Sdk(p).ScriptRewardedLoad(a[0], ReadLoadOutcome(where, a, 1, kRewardedUsage));
}

void Display(ScenarioPlayer& p, const std::string& where, const Words& a) {
  if (a[1] != "fail") throw ReadError(where, "expected \"ads display UNIT fail\"");
  Sdk(p).ScriptDisplayFailure(a[0]);
}

// The SDK's full-screen ad, else the secondary network's interstitial.
void Close(ScenarioPlayer& p, const std::string& where, const Words&) {
  // A false result becomes an error, so a scenario that expects an ad on screen stops here instead
  // of running on.
  if (!p.backend().adSimulation().CloseAd()) {
    throw ReadError(where, "ads close: no full-screen ad is on screen");
  }
}

void Reward(ScenarioPlayer& p, const std::string& where, const Words&) {
  if (!Sdk(p).CompleteRewardedVideo()) {
    throw ReadError(where,
                    "ads reward: no rewarded video is on screen, or it has granted its reward");
  }
}

void Click(ScenarioPlayer& p, const std::string& where, const Words&) {
  if (!Sdk(p).ClickRewardedVideo())
    throw ReadError(where, "ads click: no rewarded video is on screen");
}

void Ready(ScenarioPlayer& p, const std::string& where, const Words& a) {
  if (a[0] != "yes" && a[0] != "no") throw ReadError(where, "expected \"net2 ready yes|no\"");
  // Applies to "yes" and "no" alike: readiness cannot be scripted until the interstitial has gone.
  if (Net2(p).adOnScreen()) throw ReadError(where, "net2 ready: an interstitial is on screen");
  Net2(p).ScriptReady(a[0] == "yes");
}

void Show(ScenarioPlayer& p, const std::string& where, const Words& a) {
  if (a[0] != "fail") throw ReadError(where, "expected \"net2 show fail\"");
  Net2(p).ScriptShowFailure();
}

void Receiver(ScenarioPlayer& p, const std::string& where, const Words& a) {
  if (a[0] != "present") throw ReadError(where, "expected \"net2 receiver present\"");
  Net2(p).EnsureReceiver();
}

// The numbers are the fewest and the most words after the command's name. Handlers index a[0] and
// a[1] relying on these minimums, so lowering one needs a check in its handler. The limit of 5
// fits the longest forms, such as `ads init ok after 2 times 3`.
constexpr CommandEntry kCommands[] = {
    {"ads init", kInitUsage, 1, 5, Init},
    {"ads load", kLoadUsage, 2, 5, Load},
    {"ads rewarded", kRewardedUsage, 1, 5, Rewarded},
    {"ads display", "ads display UNIT fail", 2, 2, Display},
    {"ads close", "ads close", 0, 0, Close},
    {"ads reward", "ads reward", 0, 0, Reward},
    {"ads click", "ads click", 0, 0, Click},
    {"net2 ready", "net2 ready yes|no", 1, 1, Ready},
    {"net2 show", "net2 show fail", 1, 1, Show},
    {"net2 receiver", "net2 receiver present", 1, 1, Receiver},
};

}  // namespace

// The array has static storage, so the span and references to its entries stay valid for the whole
// run.
std::span<const CommandEntry> AdCommands() {
  return kCommands;
}

}  // namespace cs
