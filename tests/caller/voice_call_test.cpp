// The voice call: started from the set-up for a caller who calls by voice, its screen's
// buttons (speaker, keypad, mute, end) and the end-of-call screen both calls share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caller/call_controls.h"
#include "caller_harness.h"

namespace cs {
namespace {

using testing::CallerHarness;

constexpr const char* kVoice = "Canvas/Answered";

std::string ShownKey(const RawImage& image) {
  const auto* media = dynamic_cast<const MediaTexture*>(image.texture.get());
  return media ? media->key() : std::string("(none)");
}

bool AnyLineHas(const CallerHarness& h, const std::string& part) {
  for (const std::string& line : h.app.Lines()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// The set-up's Start call opens the scene of the caller's call type; a voice call never
// starts the camera and shows the caller's photo, not their video.
TEST(VoiceCall, StartCallOpensTheCallOfTheCallersTypeAndAVoiceCallLeavesTheCameraOff) {
  for (bool voice : {false, true}) {
    CallerProfile profile;
    profile.name = "Sam Rivera";
    profile.avatar = static_cast<int>(CallerProfile::kAvatarCount);
    profile.photo = {"media-photo", 800, 600};
    profile.video = {"media-video", 640, 360};
    profile.call.voice = voice;
    CallerHarness h("setup", &profile);
    EXPECT_EQ(h.app.Object("Canvas/Form/CallType").Get<Choice>()->selected, voice ? 1 : 0);
    EXPECT_EQ(h.app.Object("Canvas/Preview/PreviewStatus").Get<Text>()->text,
              voice ? "Incoming voice call" : "Incoming video call");
    h.app.engine().Press(h.app.Object("Canvas/Start"));
    h.app.Frames(2);
    EXPECT_EQ(h.app.engine().activeSceneName(), voice ? "voicecall" : "call");
    EXPECT_EQ(AnyLineHas(h, "camera."), !voice) << voice;
    if (!voice) continue;
    EXPECT_EQ(h.app.Object("Canvas/Incoming/Status").Get<Text>()->text, "Incoming voice call");
    testing::AnswerCall(h.app);
    EXPECT_EQ(h.app.Object(std::string(kVoice) + "/CallerInfo/CallerName").Get<Text>()->text,
              "Sam Rivera");
    EXPECT_EQ(ShownKey(*h.app.Object(std::string(kVoice) + "/CallerInfo/CallerPicture/Picture")
                            .Get<RawImage>()),
              profile.photo.key);
    // The caller's script runs in the voice call as in the video call: its first line is spoken.
    EXPECT_TRUE(AnyLineHas(h, "call speech.say \"Hey! Can you hear me?"));
    EXPECT_TRUE(h.app.Texts(TraceKind::Error).empty());
  }
}

// A caller who kept the default words asks whether they are heard in a voice call and seen in a
// video call, in the call, its script and the set-up's field, switched in the set-up either way;
// a caller's own words, and a stored caller's, stay whatever the call type.
TEST(VoiceCall, TheDefaultWordsFitTheCallTypeAndOwnWordsStay) {
  const std::string seen = "Hey! Can you see me? I have big news…";
  const std::string heard = "Hey! Can you hear me? I have big news…";
  const std::string own = "Are you free? Call me back.";
  const struct {
    std::string stored;
    bool voice;
    std::string said;
  } cases[] = {
      {seen, true, heard},  {seen, false, seen}, {heard, false, seen},
      {heard, true, heard}, {own, true, own},    {own, false, own},
  };
  for (const auto& c : cases) {
    const std::string what = c.stored + (c.voice ? " in a voice call" : " in a video call");
    CallerProfile profile;
    profile.message = c.stored;
    profile.call.voice = !c.voice;
    CallerHarness setup("setup", &profile);
    GameObject& field = setup.app.Object("Canvas/Form/Message");
    setup.app.engine().Choose(setup.app.Object("Canvas/Form/CallType"), c.voice ? 1 : 0);
    setup.app.Frames(1);
    EXPECT_EQ(field.Get<TextField>()->value, c.said) << what;

    profile.call.voice = c.voice;
    CallerHarness h(c.voice ? "voicecall" : "call", &profile);
    testing::AnswerCall(h.app);
    EXPECT_TRUE(AnyLineHas(h, "call speech.say \"" + c.said + "\"")) << what;
    const char* bubble =
        c.voice ? "Canvas/Answered/CallerInfo/Message" : "Canvas/CallAnsweredPanel/Message";
    EXPECT_EQ(h.app.Object(bubble).Get<Text>()->text, c.said) << what;
  }
}

// "What news?" in the voice call brings the reply two seconds later with its sound, as in the
// video call, though the voice call shows no bubble for the caller's first words.
TEST(VoiceCall, WhatNewsBringsTheReply) {
  CallerProfile profile;
  profile.call.voice = true;
  CallerHarness h("voicecall", &profile);
  testing::AnswerCall(h.app);
  h.app.engine().Press(h.app.Object(std::string(kVoice) + "/AskAnswer"));
  h.app.Frames(60 * 2 + 2);
  EXPECT_TRUE(h.app.Object(std::string(kVoice) + "/CallerInfo/Reply").activeSelf());
  EXPECT_EQ(h.Lines("call audio.playOneShot \"answer\" 1"), 1u);
}

// Choosing the call type in the set-up is stored with the caller and shown in the preview.
TEST(VoiceCall, TheSetUpStoresTheCallType) {
  CallerHarness h("setup");
  h.app.engine().Choose(h.app.Object("Canvas/Form/CallType"), 1);
  h.app.Frames(1);
  std::string problem;
  const auto stored = testing::LastUsedOf(h.Stored(), problem);
  ASSERT_TRUE(stored.has_value()) << problem;
  EXPECT_TRUE(stored->call.voice);
  EXPECT_EQ(h.app.Object("Canvas/Preview/PreviewStatus").Get<Text>()->text, "Incoming voice call");
}

// The speaker raises the call's sounds from the earpiece's volume and gives it back, muted or
// not; unmuting gives the volume the speaker left. The button stays "Speaker", pressed while on.
TEST(VoiceCall, SpeakerAndMuteTogetherKeepTheVolumeTheUserChose) {
  CallerHarness h("voicecall");
  testing::AnswerCall(h.app);
  const AudioSource& sound = *h.app.Object("Logic").Get<AudioSource>();
  const float earpiece = sound.volume;
  const float speaker = earpiece * CallControls::kSpeakerGain;
  GameObject& speakerButton = h.app.Object(std::string(kVoice) + "/Speaker");
  GameObject& mute = h.app.Object(std::string(kVoice) + "/Mute");
  const struct {
    GameObject* press;
    float volume;
    bool speakerOn;
  } steps[] = {
      {&speakerButton, speaker, true}, {&mute, 0, true},  {&speakerButton, 0, false},
      {&mute, earpiece, false},        {&mute, 0, false}, {&speakerButton, 0, true},
      {&mute, speaker, true},
  };
  int step = 0;
  for (const auto& s : steps) {
    h.app.engine().Press(*s.press);
    EXPECT_FLOAT_EQ(sound.volume, s.volume) << "step " << step;
    EXPECT_EQ(speakerButton.style().ends_with(" on"), s.speakerOn) << "step " << step;
    ++step;
  }
  EXPECT_EQ(speakerButton.Get<Button>()->label, "Speaker");
  EXPECT_EQ(h.Lines("log speaker on"), 2u);
}

// The keypad shows its keys in place of the caller's picture and words; the number dialled
// keeps its last 20 signs; a sign that is no key is an error and changes nothing.
TEST(VoiceCall, TheKeypadDialsWhatIsPressed) {
  CallerHarness h("voicecall");
  testing::AnswerCall(h.app);
  const std::string keys = std::string(kVoice) + "/Keys";
  GameObject& toggle = h.app.Object(std::string(kVoice) + "/Keypad");
  h.app.engine().Press(toggle);
  EXPECT_TRUE(h.app.Object(keys).activeSelf());
  EXPECT_FALSE(h.app.Object(std::string(kVoice) + "/CallerInfo").activeSelf());
  EXPECT_EQ(toggle.style(), "button round keypad-toggle toggle on");
  for (const char* key : {"Key1", "KeyStar", "Key0", "KeyHash"}) {
    h.app.engine().Press(h.app.Object(keys + "/" + key));
  }
  const Text& dialled = *h.app.Object(keys + "/Dialled").Get<Text>();
  EXPECT_EQ(dialled.text, "1*0#");
  for (int i = 0; i < 10; ++i) {
    h.app.engine().Press(h.app.Object(keys + "/Key2"));
    h.app.engine().Press(h.app.Object(keys + "/Key3"));
  }
  EXPECT_EQ(dialled.text, "23232323232323232323");
  h.app.engine().Press(toggle);
  EXPECT_FALSE(h.app.Object(keys).activeSelf());
  EXPECT_TRUE(h.app.Object(std::string(kVoice) + "/CallerInfo").activeSelf());
  EXPECT_TRUE(h.app.Texts(TraceKind::Error).empty());
}

// Ending either call shows the end-of-call screen with the caller's name; from there the call
// rings again in a minute, or Close (and the phone's Back) goes to the menu.
TEST(VoiceCall, EndingACallOffersToCallAgainInAMinute) {
  const struct {
    const char* scene;
    const char* answered;
  } calls[] = {{"call", "Canvas/CallAnsweredPanel"}, {"voicecall", "Canvas/Answered"}};
  for (const auto& c : calls) {
    CallerProfile profile;
    profile.name = "Sam Rivera";
    CallerHarness h(c.scene, &profile);
    testing::AnswerCall(h.app);
    h.app.engine().service<DeviceService>().PressBack();
    h.app.Frames(1);
    EXPECT_TRUE(h.app.Object("Canvas/Ended").activeSelf()) << c.scene;
    EXPECT_FALSE(h.app.Object(c.answered).activeSelf()) << c.scene;
    EXPECT_EQ(h.app.Object("Canvas/Ended/CallerName").Get<Text>()->text, "Sam Rivera");
    EXPECT_EQ(h.app.engine().activeSceneName(), c.scene);
    h.app.engine().Press(h.app.Object("Canvas/Ended/CallAgain"));
    h.app.Frames(1);
    EXPECT_FALSE(h.app.Object("Canvas/Ended").activeSelf()) << c.scene;
    EXPECT_EQ(h.app.Object("Canvas/Waiting/Countdown").Get<Text>()->text, "Calling in 1:00");
    h.app.Frames(60 * 60 + 1);
    EXPECT_TRUE(h.app.Object("Canvas/Incoming").activeSelf()) << c.scene;
  }
}

}  // namespace
}  // namespace cs
