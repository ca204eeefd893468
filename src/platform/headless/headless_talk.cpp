/*
 * Times the end of one utterance at a time by the trace clock, and answers microphone opens from a
 * flag.
 */
#include "platform/headless/headless_talk.h"

namespace cs {

void HeadlessSpeech::DoSay(std::uint32_t id, std::string_view text, std::string_view, float rate,
                           float) {
  id_ = id;
  due_ = trace().time() + SpeechDuration(text, rate);
  ReportStart(id);
}

void HeadlessSpeech::EndFrame() {
  if (due_ < 0 || trace().time() < due_) return;
  // Cleared so the end is reported once.
  due_ = -1;
  ReportEnd(id_);
}

void HeadlessMicrophone::DoOpen() {
  if (granted) {
    ReportOpened();
  } else {
    ReportRefused("The microphone is not allowed.");
  }
}

}  // namespace cs
