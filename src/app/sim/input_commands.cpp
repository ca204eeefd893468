// The commands of the user's input and the phone around the app: `type`, `choose`, `pick`,
// `tap-entry`, `back`, `open-link`, `storage`, `reduced-motion`, `speech` and `microphone`
// (docs/scenario-format.md, "Input and device commands").
#include <algorithm>

#include "app/sim/command_table.h"
#include "app/sim/scenario.h"
#include "app/sim/scenario_player.h"
#include "base/excerpt.h"
#include "base/read_error.h"
#include "platform/headless/headless_media.h"

namespace cs {

namespace {

// The object at `path`, which must hold a control of kind C.
template <class C>
GameObject& Holding(ScenarioPlayer& p, const std::string& where, const std::string& path) {
  // A path that names no object already raises inside Object, so the null test below only concerns
  // an object that exists but lacks the control.
  GameObject& object = p.Object(where, path);
  if (object.Get<C>() == nullptr) {
    throw ReadError(where, QuoteExcerpt(path) + " has no " + std::string(ControlTraits<C>::noun));
  }
  return object;
}

// Both words are read without a size test, so the handler relies on the argument counts in its
// kCommands entry. The same holds for the other handlers that index straight into `a`.
void Type(ScenarioPlayer& p, const std::string& where, const Words& a) {
  p.engine().TypeText(Holding<TextField>(p, where, a[0]), a[1]);
}

void Choose(ScenarioPlayer& p, const std::string& where, const Words& a) {
  GameObject& object = Holding<Choice>(p, where, a[0]);
  // Indexes count from 0: with three options, 0 to 2 pass, while 3 and -1 raise. The sign is
  // tested before the size so that a negative number never reaches the engine as an index.
  const int index = ParseNumber<int>(where, a[1], "an option index");
  if (index < 0 || index >= static_cast<int>(object.Get<Choice>()->options.size())) {
    throw ReadError(where, QuoteExcerpt(a[0]) + " has no option " + std::to_string(index));
  }
  p.engine().Choose(object, index);
}

void TapEntry(ScenarioPlayer& p, const std::string& where, const Words& a) {
  GameObject& object = Holding<ListView>(p, where, a[0]);
  const ListView& list = *object.Get<ListView>();
  const int entry = ParseNumber<int>(where, a[1], "an entry index");
  if (entry < 0 || entry >= static_cast<int>(list.entries.size())) {
    throw ReadError(where, QuoteExcerpt(a[0]) + " has no entry " + std::to_string(entry));
  }
  // The button is named by its exact text, not by number, and the first match wins if two buttons
  // share a text.
  const auto action = std::find(list.actions.begin(), list.actions.end(), a[2]);
  if (action == list.actions.end()) {
    throw ReadError(where, QuoteExcerpt(a[0]) + " has no button " + QuoteExcerpt(a[2]));
  }
  // The engine wants the button's position, which is the distance from the start of the list: with
  // the actions Play and Delete, the word Delete gives 1.
  p.engine().PressEntry(object, entry, static_cast<int>(action - list.actions.begin()));
}

void Pick(ScenarioPlayer& p, const std::string& where, const Words& a) {
  GameObject& object = Holding<FilePicker>(p, where, a[0]);
  const std::string path = p.FilePath(a[1]);
  PickedFile file;
  // The file is imported before the engine hears of a pick, so a file that cannot be read raises
  // here and PickFile is not called. The new error takes the scenario line as its place and keeps
  // only the problem text of the inner one.
  try {
    file = ImportPickedPath(path, object.Get<FilePicker>()->accept, p.backend().headlessStorage());
  } catch (const ReadError& error) {
    throw ReadError(where, "cannot read the file " + QuoteExcerpt(path) + ": " + error.problem());
  }
  p.engine().PickFile(object, std::move(file));
}

void Back(ScenarioPlayer& p, const std::string&, const Words&) {
  p.backend().adSimulation().PressBack(p.engine().service<DeviceService>());
}

void OpenLink(ScenarioPlayer& p, const std::string&, const Words& a) {
  p.engine().service<DeviceService>().OpenLink(a[0]);
}

void Storage(ScenarioPlayer& p, const std::string& where, const Words& a) {
  // The two-word form must be tested first, because the check below refuses whatever is not a
  // single word. `storage unplayable` without a key and `storage full x` both end in that error.
  if (a.size() == 2 && a[0] == "unplayable") {
    p.backend().headlessStorage().FailPlayback(a[1]);
    return;
  }
  if (a.size() != 1 || (a[0] != "full" && a[0] != "ok")) {
    throw ReadError(where, "expected \"storage full|ok\" or \"storage unplayable KEY\"");
  }
  p.backend().headlessStorage().full = a[0] == "full";
}

void ReducedMotion(ScenarioPlayer& p, const std::string& where, const Words& a) {
  if (a[0] != "on" && a[0] != "off") throw ReadError(where, "expected \"reduced-motion on|off\"");
  p.backend().headlessDevice().SetReducedMotion(a[0] == "on");
}

void SpeechVoices(ScenarioPlayer& p, const std::string& where, const Words& a) {
  std::vector<SpeechVoice> voices;
  for (const std::string& word : a) {
    // The last colon divides the word, so a name may itself hold colons: `A:B:en` gives the name
    // `A:B` and the language `en`. A missing name or language raises.
    const auto colon = word.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == word.size()) {
      throw ReadError(where, "expected NAME:LANGUAGE, got " + QuoteExcerpt(word));
    }
    voices.push_back(SpeechVoice{word.substr(0, colon), word.substr(colon + 1)});
  }
  // The list is replaced as a whole once every word has been accepted, and the command without
  // words leaves no voices.
  p.backend().headlessSpeech().voices = std::move(voices);
}

void SpeechLanguage(ScenarioPlayer& p, const std::string&, const Words& a) {
  p.backend().headlessSpeech().language = a[0];
}

void Microphone(ScenarioPlayer& p, const std::string& where, const Words& a) {
  HeadlessMicrophone& microphone = p.backend().headlessMicrophone();
  if (a.size() == 2 && a[0] == "level") {
    const auto level = ParseNumber<float>(where, a[1], "a level");
    // Written as a negated range so that NaN, which compares false with everything, is refused
    // along with values such as -0.1 and 1.5.
    if (!(level >= 0 && level <= 1)) throw ReadError(where, "a level is from 0 to 1");
    microphone.level = level;
    return;
  }
  if (a.size() != 1 || (a[0] != "granted" && a[0] != "denied")) {
    throw ReadError(where, "expected \"microphone granted|denied\" or \"microphone level V\"");
  }
  // Permission and level are separate settings: this form leaves the level as it was, and the
  // level form leaves the permission.
  microphone.granted = a[0] == "granted";
}

// Each entry gives the name, the usage text, the fewest and most arguments, and the handler. The
// counts leave out the words of the name, so `speech language TAG` has one argument although it is
// three words long. A handler that starts to read another word needs its counts changed here too.
constexpr CommandEntry kCommands[] = {
    {"type", "type PATH TEXT", 2, 2, Type},
    {"choose", "choose PATH INDEX", 2, 2, Choose},
    {"pick", "pick PATH FILE", 2, 2, Pick},
    {"tap-entry", "tap-entry PATH INDEX BUTTON", 3, 3, TapEntry},
    {"back", "back", 0, 0, Back},
    {"open-link", "open-link LINK", 1, 1, OpenLink},
    {"storage", "storage full|ok|unplayable KEY", 1, 2, Storage},
    {"reduced-motion", "reduced-motion on|off", 1, 1, ReducedMotion},
    {"speech voices", "speech voices [NAME:LANGUAGE ...]", 0, 64, SpeechVoices},
    {"speech language", "speech language TAG", 1, 1, SpeechLanguage},
    {"microphone", "microphone granted|denied|level V", 1, 2, Microphone},
};

}  // namespace

// The span points at a constant array with static storage, so callers may keep it for the whole
// run.
std::span<const CommandEntry> InputCommands() {
  return kCommands;
}

}  // namespace cs
