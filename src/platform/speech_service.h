// The device's speech synthesis: its voices, and one utterance at a time.
//
// An utterance is traced as `speech.say "TEXT" VOICE RATE` when it is asked for, then
// `speech.start` and `speech.end` as the device begins and finishes it. A new utterance, a
// Cancel or a scene load silences the one speaking; a silenced utterance never reports its
// end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "platform/services.h"

namespace cs {

struct SpeechVoice {
  std::string name;      // as the device lists it
  std::string language;  // BCP 47 tag: "en-US"
};

// How long a voice takes to say `text` at `rate`: its words (runs without spaces) at
// kWordsPerMinute times the rate. The headless voice speaks exactly this long; captions shown
// in place of a voice stay this long.
inline constexpr double kWordsPerMinute = 165;  // at rate 1
double SpeechDuration(std::string_view text, float rate);

class SpeechService : public Service {
 public:
  using Interface = SpeechService;                     // what it is offered as
  static constexpr std::string_view kName = "speech";  // in messages

  // The device's voices in its order, read afresh, traced as `speech.voices ["NAME:LANG", ...]`.
  std::vector<SpeechVoice> Voices();
  // The language the device speaks to its user (BCP 47). A query, not traced.
  std::string Language() { return DoLanguage(); }

  // Speaks `text` with the voice of that name at `rate` and `pitch` (1: the voice's own).
  void Say(std::string_view text, std::string_view voice, float rate, float pitch);
  // Silences the utterance being spoken, if any (traced only then).
  void Cancel();
  bool speaking() const { return speaking_; }

  Event<> started;        // the device began the utterance
  Event<> ended;          // the device finished it
  Event<> voicesChanged;  // the device's voices are not the ones listed before (they load late)

  void OnSceneUnloading() final { Cancel(); }

 protected:
  virtual std::vector<SpeechVoice> DoVoices() = 0;
  virtual std::string DoLanguage() = 0;
  // Begins utterance `id`; the backend reports its start and end with that id.
  virtual void DoSay(std::uint32_t id, std::string_view text, std::string_view voice, float rate,
                     float pitch) = 0;
  virtual void DoCancel() = 0;

  // For the backends: utterance `id` began or finished. Reports of an utterance that was
  // silenced, or of one already finished, are dropped.
  void ReportStart(std::uint32_t id);
  void ReportEnd(std::uint32_t id);
  // For the backends: the device's list of voices changed.
  void ReportVoicesChanged() {
    trace().Event("speech.voicesChanged");
    voicesChanged.Raise();
  }

 private:
  std::uint32_t current_ = 0;  // the id of the last utterance asked for
  bool speaking_ = false;
  bool begun_ = false;
};

}  // namespace cs
