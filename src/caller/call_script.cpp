/*
 * Runs the script as a small state machine driven by Update. Waiting lasts until the answered call
 * shows; then a line is in Saying while it is played, spoken or captioned, and in After while its
 * next step is awaited, until NextLine starts another or ends in Done. Said is the one way out of
 * Saying, reached by the speech service's event or by the deadline in `due_`. That field is shared
 * by captions, recordings, pauses and listening, so whoever enters a state that uses it must set
 * it first.
 */
#include "caller/call_script.h"

#include <utility>

#include "caller/caller_card.h"
#include "caller/voice_pick.h"
#include "platform/microphone_service.h"
#include "platform/services.h"
#include "platform/speech_service.h"
#include "platform/storage_service.h"

namespace cs {

void CallScript::Register(TypeBuilder<CallScript>& type) {
  type.Field("caller", &CallScript::caller)
      .Field("answered", &CallScript::answered)
      .Field("message", &CallScript::message)
      .Field("answer", &CallScript::answer)
      .Field("caption", &CallScript::caption)
      .Field("sound", &CallScript::sound)
      .Operation("tap", &CallScript::tap);
}

void CallScript::Start() {
  const auto* card = static_cast<const CallerCard*>(caller->FindComponent("CallerCard"));
  if (card != nullptr) {
    talk_ = card->profile().talk;
    lines_ = ScriptOf(talk_, card->profile().callMessage());
  }
  // The phase check drops an end event that arrives when no line is being said, which would
  // otherwise run a line's next step twice.
  Subscribe(engine().service<SpeechService>().ended, "speech.end", [this] {
    if (phase_ == Phase::Saying) Said();
  });
  Subscribe(engine().service<MicrophoneService>().refused, "microphone.refused",
            [this](const std::string&) {
              if (std::exchange(warnedUnheard_, true)) return;
              engine().LogWarning(
                  "The caller cannot hear you without the microphone: they go on after a pause.");
            });
}

bool CallScript::Silent() {
  return sound->volume <= 0.0f;
}

void CallScript::ShowCaption(const std::string& text, bool heard) {
  // Without a voice the words show whatever the choice: nothing else tells them.
  const bool wanted = talk_.captions == Captions::Always ||
                      (!heard && (talk_.captions == Captions::WhenSilent || voice_.empty()));
  // A line the caller's bubble shows already is not shown twice: the bubble stays.
  const bool inBubble = message.Object().activeInHierarchy() && message->text == text;
  caption->text = text;
  ShowCaption(wanted && !inBubble && HasVisibleCharacter(text));
}

void CallScript::ShowCaption(bool shown) {
  if (caption.Object().activeSelf() != shown) engine().SetActive(caption.Object(), shown);
}

// Used for script lines and for the reply to "What news?". The deadline is generous when the voice
// speaks, because the end event normally comes first, and exact when the caption stands in for it.
// A text that takes 3 seconds gets 2 * 3 + 5 = 11 seconds aloud, and 3 seconds silent.
void CallScript::Say(const std::string& text, bool captioned) {
  phase_ = Phase::Saying;
  const bool aloud = !voice_.empty() && !Silent() && HasVisibleCharacter(text);
  if (aloud) {
    engine().service<SpeechService>().Say(text, voice_, talk_.rate, talk_.pitch);
    // A voice that never says it has finished (browsers' speech can stall) holds the script
    // no longer than this.
    due_ = engine().time() + 2 * SpeechDuration(text, talk_.rate) + kLongestSilence;
  } else {
    due_ = engine().time() + SpeechDuration(text, talk_.rate);
  }
  if (captioned) ShowCaption(text, aloud);
}

void CallScript::Said() {
  ShowCaption(false);
  playing_ = false;
  // The reply belongs to a line whose own step was already being waited for, so its end goes
  // straight to the next line. Running the switch again would wait for the same answer twice.
  if (replying_) {
    replying_ = false;
    NextLine();
    return;
  }
  phase_ = Phase::After;
  const ScriptLine& line = lines_[line_];
  switch (line.next) {
    case NextStep::Pause:
      due_ = engine().time() + line.seconds;
      break;
    case NextStep::Listen:
      Listen();
      break;
    case NextStep::Tap:
      // Forgets taps made while the line was still being said, so that one made too early does not
      // skip the wait.
      tapped_ = false;
      break;
    // Nothing to prepare: Update watches for the reply's bubble.
    case NextStep::Ask:
      break;
  }
}

void CallScript::BeginLine() {
  const ScriptLine& line = lines_[line_];
  // A line without visible text leaves the previous words in the bubble.
  if (HasVisibleCharacter(line.text)) message->text = line.text;
  if (PlayRecording(line)) return;
  Say(line.text, true);
}

// False sends BeginLine on to the voice. With the sound off the clip is not loaded, yet the result
// is still true: the line holds its caption for the recording's length.
bool CallScript::PlayRecording(const ScriptLine& line) {
  const std::string& key = line.recording.key;
  if (key.empty()) return false;
  if (!engine().service<StorageService>().HasMedia(key)) {
    if (!std::exchange(warnedRecording_, true)) {
      engine().LogWarning("A recorded line is missing: the caller's voice says it instead.");
    }
    return false;
  }
  playing_ = false;
  if (!Silent()) {
    AudioService& audio = engine().service<AudioService>();
    auto clip = audio.LoadStoredClip(key);
    if (!clip) return false;
    audio.PlayOneShot(*sound, clip, 1);
    playing_ = true;
  }
  phase_ = Phase::Saying;
  due_ = engine().time() + line.recording.milliseconds / 1000.0;
  ShowCaption(line.text, playing_);
  return true;
}

void CallScript::NextLine() {
  // Closed on every way to the next line, so the microphone Listen opened does not stay open after
  // its step.
  engine().service<MicrophoneService>().Close();
  // The bubbles show the current exchange: a reply given makes way for the next line.
  if (answer->activeSelf() && line_ + 1 < lines_.size()) engine().SetActive(*answer, false);
  if (++line_ < lines_.size()) {
    BeginLine();
    return;
  }
  phase_ = Phase::Done;
}

void CallScript::Listen() {
  heard_ = false;
  due_ = engine().time() + lines_[line_].seconds;
  engine().service<MicrophoneService>().Open();
}

void CallScript::tap() {
  tapped_ = true;
}

void CallScript::Update() {
  const double now = engine().time();
  // The reply's bubble, once shown, takes the caption's place.
  if (answer->activeSelf() && caption.Object().activeSelf()) ShowCaption(false);
  switch (phase_) {
    case Phase::Waiting: {
      // An empty script never leaves Waiting, which keeps `lines_[line_]` below within range.
      if (!answered->activeInHierarchy() || lines_.empty()) return;
      SpeechService& speech = engine().service<SpeechService>();
      const std::vector<SpeechVoice> voices = speech.Voices();
      // Chosen once, when the call is answered. Without a match `voice_` stays empty, and Say then
      // treats every line as silent.
      if (const SpeechVoice* voice = PickVoice(voices, talk_.voice, speech.Language())) {
        voice_ = voice->name;
      } else {
        engine().LogWarning(kNoVoices);
      }
      line_ = 0;
      BeginLine();
      return;
    }
    case Phase::Saying:
      if (playing_ && Silent()) {
        // Muted while the recording plays: the rest of the line shows as a caption.
        playing_ = false;
        engine().service<AudioService>().Stop(*sound);
        ShowCaption(caption->text, false);
      }
      if (engine().service<SpeechService>().speaking()) {
        // Still speaking and in time: wait for the end event. Past the deadline the voice is
        // cancelled before Said, so it does not talk over what follows.
        if (!Silent() && now < due_) return;
        if (!Silent()) {
          engine().LogWarning("The voice did not finish the line: the caller goes on.");
          engine().service<SpeechService>().Cancel();
          Said();
          return;
        }
        // Muted while speaking: the rest of the line shows as a caption.
        engine().service<SpeechService>().Cancel();
        due_ = now + SpeechDuration(caption->text, talk_.rate);
        ShowCaption(caption->text, false);
        return;
      }
      // Reached when nothing is being spoken: a caption or a recording has run its time, or a
      // voice stopped without its event being seen.
      if (now >= due_) Said();
      return;
    case Phase::After:
      break;
    case Phase::Done:
      return;
  }
  const ScriptLine& line = lines_[line_];
  switch (line.next) {
    case NextStep::Pause:
      if (now >= due_) NextLine();
      return;
    case NextStep::Listen: {
      // Speech at or above the level keeps moving `quietSince_` forward, so the step ends one full
      // second after the last of it: last heard at 12.0, the script goes on at 13.0. Quiet before
      // the first word does not count.
      if (engine().service<MicrophoneService>().Level() >= kSpeakingLevel) {
        heard_ = true;
        quietSince_ = now;
      } else if (heard_ && now - quietSince_ >= kQuietSeconds) {
        engine().LogInfo("The caller heard you.");
        NextLine();
        return;
      }
      // The line's seconds limit the listening as a whole, even if the user is still speaking.
      if (now >= due_) NextLine();
      return;
    }
    case NextStep::Tap:
      if (tapped_) NextLine();
      return;
    case NextStep::Ask:
      if (!answer->activeSelf()) return;
      // Tells Said that what ends next is the reply and not the line.
      replying_ = true;
      // The reply's own bubble is its caption.
      if (const Text* reply = answer->Get<Text>()) Say(reply->text, false);
      return;
  }
}

}  // namespace cs
