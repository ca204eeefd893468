/*
 * Picks a voice by trying the rules in order, each over the whole list, so a later voice with the
 * chosen name wins over an earlier one that matches only the language.
 */
#include "caller/voice_pick.h"

#include <algorithm>

namespace cs {

namespace {

std::string_view Primary(std::string_view tag) {
  // Cuts at the first separator of either kind; find gives npos when there is none, so "en" stays
  // whole.
  return tag.substr(0, std::min(tag.find('-'), tag.find('_')));
}

}  // namespace

const SpeechVoice* PickVoice(const std::vector<SpeechVoice>& voices, std::string_view chosen,
                             std::string_view language) {
  if (voices.empty()) return nullptr;
  // The plus turns each lambda into a plain function pointer, giving the list one element type to
  // loop over.
  for (auto matches : {+[](const SpeechVoice&v, std::string_view chosen, std::string_view) {
                         return !chosen.empty() && v.name == chosen;
                       },
                       +[](const SpeechVoice&v, std::string_view, std::string_view language) {
                         return v.language == language;
                       },
                       +[](const SpeechVoice&v, std::string_view, std::string_view language) {
                         return Primary(v.language) == Primary(language);
                       }}) {
    for (const SpeechVoice& v : voices) {
      // The pointer is into the caller's vector and lasts only while that vector is unchanged.
      if (matches(v, chosen, language)) return &v;
    }
  }
  return &voices.front();
}

}  // namespace cs
