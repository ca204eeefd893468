/*
 * Keeps one utterance current and filters what the backend reports about it. Say numbers each
 * utterance, and ReportStart and ReportEnd raise their events only for the latest number while
 * `speaking_` holds.
 */
#include "platform/speech_service.h"

#include <algorithm>

namespace cs {

double SpeechDuration(std::string_view text, float rate) {
  std::size_t words = 0;
  bool inWord = false;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    // Counts a word at its first character, so repeated spaces add nothing.
    if (!space && !inWord) ++words;
    inWord = !space;
  }
  // Eleven words at rate 1 take 11 * 60 / 165 = 4 seconds; the 0.1 floor keeps the divisor
  // positive.
  return static_cast<double>(words) * 60.0 / (kWordsPerMinute * std::max(rate, 0.1f));
}

std::vector<SpeechVoice> SpeechService::Voices() {
  std::vector<SpeechVoice> voices = DoVoices();
  std::vector<std::string> listed;
  for (const SpeechVoice& v : voices) listed.push_back(v.name + ":" + v.language);
  trace().Call("speech.voices", {listed});
  return voices;
}

void SpeechService::Say(std::string_view text, std::string_view voice, float rate, float pitch) {
  if (speaking_) DoCancel();
  trace().Call("speech.say", {text, voice, rate});
  speaking_ = true;
  begun_ = false;
  // State and id are set before the hook, so a report made inside DoSay is already accepted.
  DoSay(++current_, text, voice, rate, pitch);
}

void SpeechService::Cancel() {
  if (!speaking_) return;
  speaking_ = false;
  trace().Call("speech.cancel");
  DoCancel();
}

void SpeechService::ReportStart(std::uint32_t id) {
  if (id != current_ || !speaking_ || begun_) return;
  begun_ = true;
  trace().Event("speech.start");
  started.Raise();
}

void SpeechService::ReportEnd(std::uint32_t id) {
  if (id != current_ || !speaking_) return;
  // Cleared before raising, so a subscriber can call Say from `ended` without cancelling anything.
  speaking_ = false;
  trace().Event("speech.end");
  ended.Raise();
}

}  // namespace cs
