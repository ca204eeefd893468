// Which of the device's voices speaks for the caller.
#pragma once

#include <string_view>
#include <vector>

#include "platform/speech_service.h"

namespace cs {

// What a device without voices does with the caller's words, for the user.
inline constexpr std::string_view kNoVoices =
    "This device has no voices: the caller's words show as text.";

// The voice named `chosen` when the device has it; else the device's first voice in its
// `language` ("en-US"), then the first in the same language of another region ("en-GB"),
// then its first voice. nullptr when the device has no voice.
const SpeechVoice* PickVoice(const std::vector<SpeechVoice>& voices, std::string_view chosen,
                             std::string_view language);

}  // namespace cs
