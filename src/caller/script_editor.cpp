/*
 * Edits the last used caller's voice settings and script. Update compares the controls with the
 * profile in callers_, copies the differences into it and saves them together; the line buttons
 * change the lines directly. Show and ShowLine go the other way and set the controls from the
 * profile. After line_ moves or callers_ is loaded again, one of them must run before the next
 * Update, which would otherwise take the old values in the controls for the user's edits.
 */
#include "caller/script_editor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "caller/profile_store.h"
#include "caller/voice_pick.h"
#include "platform/microphone_service.h"
#include "platform/storage_service.h"

namespace cs {

namespace {

// The values of the rate and pitch choices, and of the seconds choice.
constexpr std::array<float, 3> kRatios{0.8f, 1.0f, 1.25f};
constexpr std::array<int, 10> kSeconds{1, 2, 3, 5, 8, 10, 15, 20, 30, 60};

// Gives the index of the closest value, the earlier one on a tie: for 4 seconds, 3 and 5 are both
// 1 away, so the result is index 2, the 3.
template <class T, std::size_t N>
int Nearest(const std::array<T, N>& values, T value) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(N); ++i) {
    if (std::abs(values[i] - value) < std::abs(values[best] - value)) best = i;
  }
  return best;
}

bool Listens(const std::vector<ScriptLine>& lines) {
  for (const ScriptLine& line : lines) {
    if (line.next == NextStep::Listen) return true;
  }
  return false;
}

}  // namespace

void ScriptEditor::Register(TypeBuilder<ScriptEditor>& type) {
  type.Field("callerName", &ScriptEditor::callerName)
      .Field("voice", &ScriptEditor::voice)
      .Field("rate", &ScriptEditor::rate)
      .Field("pitch", &ScriptEditor::pitch)
      .Field("captions", &ScriptEditor::captions)
      .Field("ready", &ScriptEditor::ready)
      .Field("lineLabel", &ScriptEditor::lineLabel)
      .Field("lineText", &ScriptEditor::lineText)
      .Field("next", &ScriptEditor::next)
      .Field("seconds", &ScriptEditor::seconds)
      .Field("status", &ScriptEditor::status)
      .Operation("previousLine", &ScriptEditor::previousLine)
      .Operation("nextLine", &ScriptEditor::nextLine)
      .Operation("addLine", &ScriptEditor::addLine)
      .Operation("removeLine", &ScriptEditor::removeLine)
      .Operation("tryLine", &ScriptEditor::tryLine);
}

void ScriptEditor::Start() {
  Subscribe(engine().service<StorageService>().failed, "storage.failed",
            [this](const std::string&, const std::string& why) {
              // After a failed write callers_ holds edits that were not stored, so the callers are
              // loaded again and the controls go back to them.
              callers_ = LoadCallers(engine());
              line_ = 0;
              Show();
              Tell(why);
            });
  MicrophoneService& microphone = engine().service<MicrophoneService>();
  Subscribe(microphone.opened, "microphone.opened", [this] {
    // The microphone was opened just to have the user asked, so it is closed again at once.
    engine().service<MicrophoneService>().Close();
    Tell("Saved. The caller will hear when you have spoken.");
  });
  Subscribe(microphone.refused, "microphone.refused", [this](const std::string& why) {
    Tell(why + " A line that listens waits its seconds instead.");
  });
  Subscribe(engine().service<SpeechService>().voicesChanged, "speech.voicesChanged", [this] {
    // Show has to come second: it looks up the stored voice's index in the new voices_.
    ShowVoices();
    Show();
    Tell(voices_.empty() ? kNoVoices : "");
  });
  callers_ = LoadCallers(engine());
  ShowVoices();
  // Option 0 is the prompt, option 1 goes back to the message and its reply, and the ready scripts
  // follow, so option 3 is ReadyScripts()[1]. Update counts them the same way.
  ready->options = {"Choose one…", "The message and its reply"};
  for (const ReadyScript& script : ReadyScripts()) ready->options.push_back(script.title);
  seconds->options.clear();
  for (int s : kSeconds) seconds->options.push_back(std::to_string(s) + " s");
  Show();
  if (voices_.empty()) Tell(kNoVoices);
}

void ScriptEditor::ShowVoices() {
  voices_ = engine().service<SpeechService>().Voices();
  const std::string language = engine().service<SpeechService>().Language();
  // The device's own voice takes option 0, so voices_[i] is option i + 1 here, in Show and in
  // Update.
  voice->options = {"The device's voice (" + language + ")"};
  for (const SpeechVoice& v : voices_) voice->options.push_back(v.name + " (" + v.language + ")");
}

// A profile without lines stands for the script ScriptOf makes from the message. That script is
// copied into the profile here, so that line_ has a line of the caller's own to change.
std::vector<ScriptLine>& ScriptEditor::Lines() {
  if (talk().lines.empty())
    talk().lines = ScriptOf(talk(), callers_.LastUsed().profile.callMessage());
  return talk().lines;
}

void ScriptEditor::Show() {
  callerName->text = "How " + callers_.LastUsed().profile.name + " talks in the call";
  voice->selected = 0;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].name == talk().voice) voice->selected = static_cast<int>(i) + 1;
  }
  rate->selected = Nearest(kRatios, talk().rate);
  pitch->selected = Nearest(kRatios, talk().pitch);
  captions->selected = static_cast<int>(talk().captions);
  ready->selected = 0;
  ShowLine();
}

void ScriptEditor::ShowLine() {
  const std::vector<ScriptLine> lines = ScriptOf(talk(), callers_.LastUsed().profile.callMessage());
  // Brings line_ back to the last line when it is past the end, which nextLine and removeLine rely
  // on: with 3 lines, 3 becomes 2. The script must have at least one line, as size() - 1 would
  // wrap round on none.
  line_ = std::min(line_, lines.size() - 1);
  const ScriptLine& line = lines[line_];
  lineLabel->text = "Line " + std::to_string(line_ + 1) + " of " + std::to_string(lines.size());
  lineText->value = line.text;
  next->selected = static_cast<int>(line.next);
  seconds->selected = Nearest(kSeconds, line.seconds);
}

void ScriptEditor::Save(std::string_view line) {
  Tell(line);  // a refusal, reported during the write, takes its place
  SaveCallers(engine(), callers_);
}

void ScriptEditor::AskMicrophone() {
  // Asked once in the life of this component, even if refused, though each save in Update with a
  // listening line comes here.
  if (askedMicrophone_) return;
  askedMicrophone_ = true;
  Tell("Allow the microphone so the caller can hear when you have spoken.");
  engine().service<MicrophoneService>().Open();
}

void ScriptEditor::Update() {
  CallerTalk& t = talk();
  const std::string chosen =
      voice->selected == 0 ? std::string() : voices_[voice->selected - 1].name;
  // Option 0 also shows when the stored voice is not on this device. That counts as already shown,
  // so the stored name is kept until the user picks a listed voice.
  const bool voiceShown =
      voice->selected == 0 ? std::none_of(voices_.begin(), voices_.end(),
                                          [&](const SpeechVoice& v) { return v.name == t.voice; })
                           : chosen == t.voice;
  std::string said;
  if (!voiceShown) {
    t.voice = chosen;
    said = "Saved";
  }
  // Options are compared, not values: a stored rate of 1.1 shows as 1.0 and stays 1.1 until
  // another option is chosen. The pitch and the seconds work alike.
  if (rate->selected != Nearest(kRatios, t.rate)) {
    t.rate = kRatios[rate->selected];
    said = "Saved";
  }
  if (pitch->selected != Nearest(kRatios, t.pitch)) {
    t.pitch = kRatios[pitch->selected];
    said = "Saved";
  }
  if (captions->selected != static_cast<int>(t.captions)) {
    t.captions = static_cast<Captions>(captions->selected);
    said = "Saved";
  }
  if (ready->selected > 0) {
    const int chosenScript = ready->selected - 1;
    ready->selected = 0;
    if (chosenScript == 0) {
      // No lines of its own means the script made from the message again, as in Lines.
      t.lines.clear();
      said = "Saved: the message, and its reply to \"What news?\"";
    } else {
      const ReadyScript& script = ReadyScripts()[chosenScript - 1];
      t.lines = script.lines;
      said = std::string("Saved: ") + script.title;
    }
    line_ = 0;
    // The controls must show the new first line before the comparisons below, or the old line's
    // text would be saved over it.
    ShowLine();
  }
  // This is a copy, so `line` stays valid and keeps the values from before this Update while Lines
  // fills or changes the profile.
  const std::vector<ScriptLine> shown = ScriptOf(t, callers_.LastUsed().profile.callMessage());
  const ScriptLine& line = shown[line_];
  // Text over the limit stays in the field but is not stored; the line keeps its last stored text.
  if (lineText->value != line.text && CharacterCount(lineText->value) <= ScriptLine::kMaxText) {
    Lines()[line_].text = ValidText(lineText->value);
    said = "Saved";
  }
  if (next->selected != static_cast<int>(line.next)) {
    const auto step = static_cast<NextStep>(next->selected);
    const bool asks = std::any_of(shown.begin(), shown.end(), [&](const ScriptLine& l) {
      // Comparing addresses leaves out the shown line itself, even if another line has equal
      // content.
      return &l != &line && l.next == NextStep::Ask;
    });
    if (step == NextStep::Ask && asks) {
      // The choice is put back, or the refusal would come again on each Update.
      next->selected = static_cast<int>(line.next);
      Tell("Only one line can wait for \"What news?\": the call asks it once.");
    } else {
      Lines()[line_].next = step;
      said = "Saved";
    }
  }
  if (seconds->selected != Nearest(kSeconds, line.seconds)) {
    Lines()[line_].seconds = kSeconds[seconds->selected];
    said = "Saved";
  }
  // Without a change nothing is written, so an idle screen does not save on every Update.
  if (said.empty()) return;
  Save(said);
  if (Listens(t.lines)) AskMicrophone();
}

void ScriptEditor::previousLine() {
  // line_ is unsigned, so going below 0 would wrap to a huge index.
  if (line_ > 0) --line_;
  ShowLine();
}

void ScriptEditor::nextLine() {
  ++line_;
  ShowLine();
}

void ScriptEditor::addLine() {
  std::vector<ScriptLine>& lines = Lines();
  if (lines.size() >= CallerTalk::kMaxLines) {
    Tell("A script has at most 12 lines.");
    return;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line_) + 1, ScriptLine{});
  ++line_;
  ShowLine();
  Save("Saved. Type what the caller says next.");
}

void ScriptEditor::removeLine() {
  std::vector<ScriptLine>& lines = Lines();
  if (lines.size() <= 1) {
    Tell("A script keeps at least one line.");
    return;
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line_));
  // If the last line was removed, line_ is now one too far and ShowLine moves it to the new last
  // line.
  ShowLine();
  Save("Saved");
}

ScriptLine ScriptEditor::ShownLine() const {
  const std::vector<ScriptLine> lines = ScriptOf(talk(), callers_.LastUsed().profile.callMessage());
  return lines[std::min(line_, lines.size() - 1)];
}

void ScriptEditor::SetRecording(const StoredSound& recording, std::string_view line) {
  Lines()[line_].recording = recording;
  Save(line);
}

void ScriptEditor::tryLine() {
  SpeechService& speech = engine().service<SpeechService>();
  const SpeechVoice* chosen = PickVoice(voices_, talk().voice, speech.Language());
  if (chosen == nullptr) {
    Tell(kNoVoices);
    return;
  }
  // Speaks what is in the field, even text too long to have been stored.
  speech.Say(lineText->value, chosen->name, talk().rate, talk().pitch);
}

}  // namespace cs
