// The "Voice and script" screen of the caller shown in the set-up: the voice among the
// device's, its rate and pitch, when captions show, and the script, one line at a time with
// what it waits for. Every change is saved at once, as the set-up saves.
//
// A ready script replaces the lines (asked for by its index in `ready`, whose first option is
// the prompt). The first line set to listen opens the microphone, which asks the user then
// (never before); a refused microphone is said on `status`, and the line waits its seconds
// instead. Only one line may wait for "What news?", which the call asks once. "Try" says the
// line shown with the chosen voice.
#pragma once

#include <string>
#include <vector>

#include "caller/caller_list.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "platform/speech_service.h"

namespace cs {

class ScriptEditor : public Component {
 public:
  static void Register(TypeBuilder<ScriptEditor>& type);

  void Start() override;
  void Update() override;

  void previousLine();
  void nextLine();
  // Adds a line after the one shown, and shows it.
  void addLine();
  void removeLine();
  // Says the line shown with the chosen voice, rate and pitch.
  void tryLine();

  // The line shown, and its place in the script.
  ScriptLine ShownLine() const;
  std::size_t shownIndex() const { return line_; }
  // Makes `recording` the line shown's (none: the voice says it again) and saves; `status`
  // says `line`.
  void SetRecording(const StoredSound& recording, std::string_view line);

  Ref<Text> callerName;  // whose voice and script these are
  Ref<Choice> voice;     // "The device's voice", then the device's voices
  Ref<Choice> rate;      // slow, normal, fast
  Ref<Choice> pitch;     // low, normal, high
  Ref<Choice> captions;  // when the sound is off, always, never
  Ref<Choice> ready;     // the prompt, then the ready scripts
  Ref<Text> lineLabel;   // "Line 2 of 4"
  Ref<TextField> lineText;
  Ref<Choice> next;     // what the line waits for
  Ref<Choice> seconds;  // the pause, or how long the caller listens
  Ref<Text> status;

 private:
  CallerTalk& talk() { return callers_.LastUsed().profile.talk; }
  const CallerTalk& talk() const { return callers_.LastUsed().profile.talk; }
  // The script as the call plays it, kept as the caller's own lines from the first change on.
  std::vector<ScriptLine>& Lines();
  // Reads the device's voices into the options of `voice`.
  void ShowVoices();
  void Show();
  void ShowLine();
  void Save(std::string_view line);
  void Tell(std::string_view line) { status->text = std::string(line); }
  // The user's choice of listening: the microphone is asked for then.
  void AskMicrophone();

  CallerList callers_;
  std::vector<SpeechVoice> voices_;
  std::size_t line_ = 0;
  bool askedMicrophone_ = false;
};

}  // namespace cs
