// Headless speech and microphone: a deterministic speaker and a scripted microphone.
//
// HeadlessSpeech speaks for SpeechDuration: an utterance starts when it is asked for and ends
// in the first frame at or after its duration has passed, so scenarios see its end at a time
// they can predict. Its voices and the device's language are scripted.
// HeadlessMicrophone answers an open at once with the scripted permission, and reports the
// scripted level while open. Lacks: any sound of the voice (recorded lines play through the
// mixer instead).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/microphone_service.h"
#include "platform/speech_service.h"

namespace cs {

class HeadlessSpeech : public SpeechService {
 public:
  std::vector<SpeechVoice> voices{{"Ava", "en-US"}, {"Daniel", "en-GB"}, {"Amélie", "fr-FR"}};
  std::string language = "en-US";

  // Frame step 6: reports the end of an utterance whose time has come.
  void EndFrame();

 protected:
  std::vector<SpeechVoice> DoVoices() override { return voices; }
  std::string DoLanguage() override { return language; }
  void DoSay(std::uint32_t id, std::string_view text, std::string_view voice, float rate,
             float pitch) override;
  void DoCancel() override { due_ = -1; }

 private:
  std::uint32_t id_ = 0;
  double due_ = -1;  // engine time the utterance ends; negative: none
};

class HeadlessMicrophone : public MicrophoneService {
 public:
  bool granted = false;  // the user's answer when the app opens the microphone
  float level = 0;       // what the microphone hears while open

 protected:
  void DoOpen() override;
  void DoClose() override {}
  float DoLevel() override { return level; }
};

}  // namespace cs
