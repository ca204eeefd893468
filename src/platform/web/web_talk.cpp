#include "platform/web/web_talk.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/web/page_calls.h"

namespace cs {

namespace {

// A malloc'd string from the page, taken and freed.
std::string Take(char* text) {
  std::string taken = text != nullptr ? text : "";
  std::free(text);
  return taken;
}

}  // namespace

std::vector<SpeechVoice> WebSpeech::DoVoices() {
  const std::string text = Take(js_speech_voices());
  // Read as a string_view, as all JSON is in the module: one parser there, not two.
  const auto list = nlohmann::json::parse(std::string_view(text), nullptr, false);
  std::vector<SpeechVoice> voices;
  if (!list.is_array()) return voices;
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    const auto name = entry.find("name");
    const auto language = entry.find("lang");
    if (name == entry.end() || !name->is_string()) continue;
    voices.push_back({name->get<std::string>(), language != entry.end() && language->is_string()
                                                    ? language->get<std::string>()
                                                    : std::string()});
  }
  return voices;
}

std::string WebSpeech::DoLanguage() {
  return Take(js_speech_language());
}

void WebSpeech::DoSay(std::uint32_t id, std::string_view text, std::string_view voice, float rate,
                      float pitch) {
  js_speech_say(static_cast<int>(id), std::string(text).c_str(), std::string(voice).c_str(), rate,
                pitch);
}

void WebSpeech::DoCancel() {
  js_speech_cancel();
}

void WebMicrophone::DoOpen() {
  js_microphone_open();
}

void WebMicrophone::DoClose() {
  js_microphone_close();
}

float WebMicrophone::DoLevel() {
  return js_microphone_level();
}

}  // namespace cs
