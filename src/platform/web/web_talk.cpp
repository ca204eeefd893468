/*
 * Turns the page's voice list and recording results into the engine's types and reports. Voices
 * arrive as JSON and are filtered entry by entry; a recording result becomes one report, either
 * the stored sound or a refusal whose message depends on the page's problem word.
 */
#include "platform/web/web_talk.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/media_limits.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_values.h"

namespace cs {

std::vector<SpeechVoice> WebSpeech::DoVoices() {
  const std::string text = TakePageText(js_speech_voices());
  // Read as a string_view, as all JSON is in the module: one parser there, not two.
  const auto list = nlohmann::json::parse(std::string_view(text), nullptr, false);
  std::vector<SpeechVoice> voices;
  // The parse does not throw: malformed text gives a discarded value, which is not an array and
  // ends here as no voices.
  if (!list.is_array()) return voices;
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    const auto name = entry.find("name");
    const auto language = entry.find("lang");
    // An entry without a string name is dropped, while one without a string language is kept with
    // an empty language.
    if (name == entry.end() || !name->is_string()) continue;
    voices.push_back({name->get<std::string>(), language != entry.end() && language->is_string()
                                                    ? language->get<std::string>()
                                                    : std::string()});
  }
  return voices;
}

void WebRecorder::Report(const std::string& media, int milliseconds, const std::string& problem) {
  if (problem.empty()) {
    ReportRecorded(media, milliseconds);
    return;
  }
  ReportRefused(problem == "denied"  ? media::kMicrophoneRefused
                : problem == "empty" ? media::kNothingRecorded
                                     : media::kSoundCannotPlay);
}

}  // namespace cs
