// Web speech and microphone: the browser's speech synthesis and its microphone's level.
//
// Implements: the voices speechSynthesis lists (web/speech.js), the page's language
// (navigator.language), one utterance at a time with its start and end reported by the page;
// the microphone through getUserMedia (the browser asks the user the first time) and an
// analyser's level (web/microphone.js); recordings through MediaRecorder, checked by the page
// as a picked sound is and held in its storage (web/recorder.js). Lacks: nothing of the interfaces;
// a browser without speech synthesis lists no voice, and one without a microphone refuses to open
// it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/microphone_service.h"
#include "platform/recorder_service.h"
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

// Its hooks are the page calls' (page_calls.js).
class WebRecorder : public PageHooks<RecorderService> {
 public:
  // The page's result: the stored sound, or the problem ("denied", "empty", "unplayable").
  void Report(const std::string& media, int milliseconds, const std::string& problem);
};

}  // namespace cs
