// The web backend's speech, microphone and recorder: the page's voices read safely, only the
// utterance being spoken reports its end, the microphone's answer and level reach the app, and a
// recording's length is never more than a stored line may have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media_limits.h"
#include "platform/microphone_service.h"
#include "platform/recorder_service.h"
#include "platform/speech_service.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(WebTalkTest, VoicesTheAppCannotReadAreLeftOut) {
  WebEngine web;
  const struct {
    const char* page;
    std::vector<std::string> names;
  } cases[] = {
      {R"([{"name":"Google US English","lang":"en-US"},{"name":"Amélie","lang":"fr-CA"}])",
       {"Google US English", "Amélie"}},
      {R"([{"name":"Anna"},{"lang":"de-DE"},7,{"name":3}])", {"Anna"}},
      {"not JSON", {}},
      {R"({"name":"Anna"})", {}},
  };
  for (const auto& c : cases) {
    Page().speechVoices = c.page;
    std::vector<std::string> names;
    for (const SpeechVoice& v : web.engine().service<SpeechService>().Voices()) {
      names.push_back(v.name);
    }
    EXPECT_EQ(names, c.names) << c.page;
  }
}

TEST(WebTalkTest, OnlyTheUtteranceBeingSpokenReportsItsEnd) {
  WebEngine web;
  auto& speech = web.engine().service<SpeechService>();
  int ends = 0;
  speech.ended.Subscribe([&] { ++ends; });
  Page().Take();
  speech.Say("One", "Ava", 1.25f, 0.75f);
  speech.Say("Two", "Ava", 1, 1);
  EXPECT_EQ(Page().Take(),
            (Lines{"speech_say 1 One Ava 1.25 0.75", "speech_cancel", "speech_say 2 Two Ava 1 1"}));
  web.backend().webSpeech().Report(1, true);  // the page's end of the silenced one
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(speech.speaking());
  web.backend().webSpeech().Report(2, false);
  web.backend().webSpeech().Report(2, true);
  web.backend().webSpeech().Report(2, true);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(speech.speaking());
}

TEST(WebTalkTest, TheMicrophonesAnswerAndLevelReachTheApp) {
  WebEngine web;
  auto& microphone = web.engine().service<MicrophoneService>();
  std::vector<std::string> refusals;
  microphone.refused.Subscribe([&](const std::string& why) { refusals.push_back(why); });
  Page().microphoneLevel = 0.5f;
  Page().Take();
  microphone.Open();
  microphone.Open();
  EXPECT_EQ(microphone.Level(), 0.0f);  // not open until the page says so
  web.backend().webMicrophone().Report("The microphone is not allowed.");
  EXPECT_EQ(refusals, Lines{"The microphone is not allowed."});
  EXPECT_FALSE(microphone.open());
  microphone.Open();
  web.backend().webMicrophone().Report("");
  EXPECT_EQ(microphone.Level(), 0.5f);
  microphone.Close();
  EXPECT_EQ(microphone.Level(), 0.0f);
  EXPECT_EQ(Page().Take(), (Lines{"microphone_open", "microphone_open", "microphone_close"}));
}

// The page stops a recording at its longest with a timer, which may fire late: the length it
// reports can run over, and a stored line longer than the limit would make the caller's record
// unreadable.
TEST(WebTalkTest, ARecordingIsNeverLongerThanItsLongest) {
  WebEngine web;
  auto& recorder = web.engine().service<RecorderService>();
  std::vector<int> lengths;
  recorder.recorded.Subscribe([&](const std::string&, int ms) { lengths.push_back(ms); });
  const int longest = media::kMaxLineSeconds * 1000;
  for (int reported : {4200, longest, longest + 40, longest + 900}) {
    recorder.Start(media::kMaxLineSeconds);
    web.backend().webRecorder().Report("media-1", reported, "");
  }
  EXPECT_EQ(lengths, (std::vector<int>{4200, longest, longest, longest}));
}

}  // namespace
}  // namespace cs::testing
