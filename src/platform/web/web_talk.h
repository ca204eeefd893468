// Web speech and microphone: the browser's speech synthesis and its microphone's level.
//
// Implements: the voices speechSynthesis lists (web/speech.js), the page's language
// (navigator.language), one utterance at a time with its start and end reported by the page;
// the microphone through getUserMedia (the browser asks the user the first time) and an
// analyser's level (web/microphone.js). Lacks: nothing of the interfaces; a browser without
// speech synthesis lists no voice, and one without a microphone refuses to open it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/microphone_service.h"
#include "platform/speech_service.h"
#include "platform/web/page_hooks.h"

namespace cs {

// Its language, a say and a cancel are the page calls' hooks (page_calls.js).
class WebSpeech : public PageHooks<SpeechService> {
 public:
  // The page's report on utterance `id`.
  void Report(std::uint32_t id, bool ended) { ended ? ReportEnd(id) : ReportStart(id); }
  // The page's word that the browser's voices changed.
  void VoicesChanged() { ReportVoicesChanged(); }

 protected:
  std::vector<SpeechVoice> DoVoices() override;
};

// Its hooks are the page calls' (page_calls.js).
class WebMicrophone : public PageHooks<MicrophoneService> {
 public:
  // The page's answer to an open: empty when it opened, else why not.
  void Report(const std::string& problem) {
    problem.empty() ? ReportOpened() : ReportRefused(problem);
  }
};

}  // namespace cs
