// The caller's script in the answered call: each line shown in the caller's bubble and spoken
// (or captioned), then what the line waits for before the next one: a pause, the user speaking
// and going quiet, a tap on the discreet spot, or "What news?" and its reply.
//
// The script starts when the answered call shows. A line the user recorded plays its recording
// through the call's sound, and the line's next step waits for its end; a recording that is gone
// is spoken instead, with one warning a call. Any other line is spoken with the caller's voice
// among the device's; while the call's sound is off, or when the device has no voice (one
// warning), it shows as a caption for as long as a voice would take. Captions follow the
// caller's choice: always, never, or when the line is not heard; on a device with no voice
// they always show, except for a line the caller's bubble shows: it shows there alone (a
// caption is for a call without bubbles, the voice call's). Listening opens the microphone
// (which asks the user the first time); a refused microphone makes it a pause, with one
// warning a call. The "What news?" exchange itself is the call's own (its reply appears two
// seconds after the question, with its sound); the script speaks the reply once it shows and
// goes on. The reply's bubble takes the caption's place while it shows, and makes way for
// the next line.
#pragma once

#include <string>
#include <vector>

#include "caller/caller_talk.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class CallScript : public Component {
 public:
  static void Register(TypeBuilder<CallScript>& type);

  void Start() override;
  void Update() override;

  // The discreet spot was tapped: a line that waits for it goes on.
  void tap();

  Ref<GameObject> caller;    // carries the CallerCard
  Ref<GameObject> answered;  // the answered call: the script starts when it shows
  Ref<Text> message;         // the caller's bubble
  Ref<GameObject> answer;    // the reply to "What news?": shown by the call's exchange
  Ref<Text> caption;
  Ref<AudioSource> sound;  // the call's sound: volume 0 while the call is muted

  // Above this level the user is speaking; below it, quiet.
  static constexpr float kSpeakingLevel = 0.04f;
  static constexpr double kQuietSeconds = 1.0;
  // How much longer than twice its time a line said aloud may take before the script goes on.
  static constexpr double kLongestSilence = 5.0;

 private:
  enum class Phase { Waiting, Saying, After, Done };

  // Speaks `text`, or holds it for as long as a voice would take; `captioned`: as a caption too.
  void Say(const std::string& text, bool captioned);
  void Said();
  // Plays the line's recording, or holds its caption for as long while the sound is off; false
  // when there is none to play.
  bool PlayRecording(const ScriptLine& line);
  void BeginLine();
  void NextLine();
  void Listen();
  bool Silent();
  // Shows `text` as the caption when the caller's choice asks for it (`heard`: spoken aloud).
  void ShowCaption(const std::string& text, bool heard);
  void ShowCaption(bool shown);

  CallerTalk talk_;
  std::vector<ScriptLine> lines_;
  std::string voice_;      // the voice that speaks; empty: captions alone
  std::string replyText_;  // the reply, once it is being said
  std::size_t line_ = 0;
  Phase phase_ = Phase::Waiting;
  bool replying_ = false;  // the line said is the reply to "What news?"
  double due_ = 0;         // when a caption or a pause ends, or listening gives up
  bool heard_ = false;     // the user spoke while listening
  double quietSince_ = 0;  // the user last spoke
  bool tapped_ = false;
  bool warnedUnheard_ = false;    // the refused microphone was said, once a call
  bool warnedRecording_ = false;  // a recording that is gone was said, once a call
  bool playing_ = false;          // a recording plays
};

}  // namespace cs
