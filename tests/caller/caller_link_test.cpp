// A shared caller's link: what it carries comes back whole, what cannot be a card is refused
// with a reason that never repeats the link, and a link never outgrows its limit.
#include "caller/caller_link.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "base/base64url.h"
#include "platform/media_limits.h"

namespace cs {
namespace {

using nlohmann::json;

// The start of a JPEG whose frame header declares `width` x `height`, `size` bytes long.
std::string Jpeg(int width, int height, std::size_t size = 200) {
  std::string jpeg = "\xFF\xD8\xFF\xE0";
  // The length is given because the literal starts with a zero byte: without it the string would
  // be built empty. The segment's own length field, 0x0010, counts these same 16 bytes.
  jpeg += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
  // The baseline frame header: marker 0xFFC0, a length of 17 and 8 bits a sample. The two sides
  // must follow right here.
  jpeg += std::string("\xFF\xC0\x00\x11\x08", 5);
  // JPEG stores the height before the width, each as two bytes with the high one first: 97 becomes
  // 0x00 0x61.
  for (int side : {height, width}) {
    jpeg += static_cast<char>(side >> 8);
    jpeg += static_cast<char>(side & 0xFF);
  }
  // The header takes 4 + 16 + 5 + 4 = 29 bytes, and a smaller size never cuts it. The padding
  // holds no 0xFF, so it adds no marker that a reader could take for another segment.
  jpeg.resize(std::max(size, jpeg.size()), '\x01');
  return jpeg;
}

// Builds the link by hand rather than with CallerLink, so that a test can put any JSON in it. With
// no picture the link ends after the data, without a second dot.
std::string Link(const json& data, const std::string& picture = "") {
  std::string link = "card=v1." + EncodeBase64Url(data.dump());
  if (!picture.empty()) link += "." + EncodeBase64Url(picture);
  return link;
}

TEST(CallerLink, CarriesTheCallersWordsVoiceCallAndPicture) {
  CallerProfile voiceCaller;
  voiceCaller.name = "Maman ❤️";
  voiceCaller.avatar = 2;
  voiceCaller.call.voice = true;
  // Listen, Tap, Ask and Pause are used once each, so a step mixed up on the way shows. The 60
  // seconds of the last line must be accepted; the test of refusals has 61.
  voiceCaller.talk = {.voice = "Google français",
                      .rate = 1.5f,
                      .captions = Captions::Never,
                      .lines = {{"Tu es là ?", NextStep::Listen, 8},
                                {"Touche l'écran.", NextStep::Tap, 3},
                                {"Quoi de neuf ?", NextStep::Ask, 3},
                                {"À tout de suite.", NextStep::Pause, 60}}};
  CallerProfile photoCaller;
  photoCaller.name = "Boss";
  photoCaller.message = "Where are you?";
  photoCaller.reply = "Come to the office.";
  const struct {
    const char* what;
    CallerProfile profile;
    std::string picture;
  } cases[] = {
      {"the default caller", CallerProfile{}, ""},
      {"a voice caller with a script", voiceCaller, ""},
      {"a caller with a picture", photoCaller, Jpeg(96, 72)},
  };
  for (const auto& c : cases) {
    // The result is compared with this shared profile, not with c.profile, since SharedCallerOf
    // drops or resets some fields.
    SharedCaller shared = SharedCallerOf(c.profile);
    shared.picture = c.picture;
    const std::string link = CallerLink(shared);
    ASSERT_FALSE(link.empty()) << c.what;
    EXPECT_TRUE(IsCallerLink(link)) << c.what;
    std::string problem;
    const std::optional<SharedCaller> read = ParseCallerLink(link, problem);
    ASSERT_TRUE(read.has_value()) << c.what << ": " << problem;
    EXPECT_EQ(read->profile, shared.profile) << c.what;
    EXPECT_EQ(read->picture, c.picture) << c.what;
    if (!c.picture.empty()) {
      // The sides differ, so reading them in the wrong order would fail here.
      EXPECT_EQ(read->pictureWidth, 96) << c.what;
      EXPECT_EQ(read->pictureHeight, 72) << c.what;
    }
  }
}

// Only what the card is for travels: no stored media, ringtone or delay.
TEST(CallerLink, LeavesTheCallersMediaRingtoneAndDelayBehind) {
  CallerProfile profile;
  profile.photo = {"media-0123456789abcdef", 640, 480};
  profile.video = {"media-fedcba9876543210", 640, 480};
  // The number just past the app's avatars, which goes with the caller's own picture. It means
  // nothing without that picture, so the link must carry another one.
  profile.avatar = static_cast<int>(CallerProfile::kAvatarCount);
  profile.ringtone = 2;
  profile.delay = 3;
  const std::string link = CallerLink(SharedCallerOf(profile));
  std::string problem;
  const std::optional<SharedCaller> read = ParseCallerLink(link, problem);
  ASSERT_TRUE(read.has_value()) << problem;
  EXPECT_TRUE(read->profile.photo.key.empty());
  EXPECT_TRUE(read->profile.video.key.empty());
  EXPECT_EQ(read->profile.ringtone, 0);
  EXPECT_EQ(read->profile.delay, 0);
  EXPECT_EQ(read->profile.avatar, 0);  // a photo left behind: the first avatar
  EXPECT_EQ(link.find("media-"), std::string::npos);
}

TEST(CallerLink, RefusesWhatCannotBeACardWithAReasonThatDoesNotRepeatIt) {
  // Thirteen copies of this ordinary line make the script that is too long, so the number of lines
  // is its only fault.
  const json line = {{"text", "Hello"}, {"next", "pause"}, {"seconds", 3}};
  // The xxx in many of the cases is a marker: it stands where a reason might quote the link, and
  // the loop below looks for it. Several limits are crossed by one, such as 41 characters for 40
  // or 97 pixels for 96, each side on its own. The v12 link shows that the version is read as a
  // whole number, not as v1 with something after it.
  const struct {
    std::string link;
    const char* why;
  } cases[] = {
      {"card=v1." + std::string(SharedCaller::kMaxLength, 'x'), "longer than 7680 bytes"},
      {"card=v12.xxx", "made by a newer CallStage"},
      {"card=v2." + EncodeBase64Url(R"({"name":"xxx"})"), "made by a newer CallStage"},
      {"card=", "damaged"},
      {"card=v1", "damaged"},
      {"card=v1.", "damaged"},
      {"card=v1.<script>", "damaged"},
      {"card=v1." + EncodeBase64Url("xxx not json"), "damaged"},
      {Link(json::array({"xxx"})), "damaged"},
      {Link({{"message", "xxx"}}), "has no caller's name"},
      {Link({{"name", 7}}), "has no caller's name"},
      {Link({{"name", " \u200b "}}), "its name is empty"},
      {Link({{"name", std::string(41, 'x')}}), "name is longer than 40 characters"},
      {Link({{"name", "A"}, {"message", std::string(201, 'x')}}),
       "message is longer than 200 characters"},
      {Link({{"name", "A"}, {"reply", false}}), "reply is not a text"},
      {Link({{"name", "A"}, {"<script>", "xxx"}}), "a part CallStage does not know"},
      {Link({{"name", "A"}, {"avatar", 3}}), "not one of the app's"},
      {Link({{"name", "A"}, {"avatar", "xxx"}}), "not one of the app's"},
      {Link({{"name", "A"}, {"call", {{"voice", "xxx"}}}}), "not a video or a voice call"},
      {Link({{"name", "A"}, {"call", {{"video", true}}}}), "call type has a part"},
      {Link({{"name", "A"}, {"talk", "xxx"}}), "script is not readable"},
      {Link({{"name", "A"}, {"talk", {{"<script>", 1}}}}), "its voice has a part"},
      {Link({{"name", "A"}, {"talk", {{"rate", 9}}}}), "script is not one CallStage can play"},
      {Link({{"name", "A"}, {"talk", {{"voice", std::string(201, 'x')}}}}),
       "script is not one CallStage can play"},
      {Link({{"name", "A"}, {"talk", {{"lines", json::array({{{"next", "xxx"}}})}}}}),
       "script is not one CallStage can play"},
      {Link({{"name", "A"}, {"talk", {{"lines", json::array({{{"seconds", 61}}})}}}}),
       "script is not one CallStage can play"},
      {Link({{"name", "A"}, {"talk", {{"lines", json(13, line)}}}}),
       "script is not one CallStage can play"},
      {Link({{"name", "A"}, {"talk", {{"lines", json::array({{{"xxx", 1}}})}}}}),
       "a line of its script has a part"},
      {Link({{"name", "A"}}, "\x89PNG\r\n\x1a\nxxx"), "picture is not a JPEG"},
      {Link({{"name", "A"}}, Jpeg(97, 10)), "larger than 96 pixels a side"},
      {Link({{"name", "A"}}, Jpeg(10, 97)), "larger than 96 pixels a side"},
      {Link({{"name", "A"}}, Jpeg(0, 10)), "picture cannot be read"},
      {Link({{"name", "A"}}, "\xFF\xD8\xFF\xDA\x00\x02xxx"), "picture cannot be read"},
      {Link({{"name", "A"}}, Jpeg(20, 20, media::kMaxLinkPictureBytes + 1)),
       "picture is larger than 4096 bytes"},
      {Link({{"name", "A"}}) + ".xx$x", "picture is damaged"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseCallerLink(c.link, problem).has_value()) << c.link.substr(0, 80);
    EXPECT_EQ(problem.rfind("This caller card cannot be opened: ", 0), 0u) << problem;
    EXPECT_NE(problem.find(c.why), std::string::npos) << c.link.substr(0, 80) << ": " << problem;
    for (const char* echo : {"<script>", "xxx", "card=", "v1."}) {
      EXPECT_EQ(problem.find(echo), std::string::npos) << c.link.substr(0, 80) << ": " << problem;
    }
  }
}

// The longest words the set-up takes do not fit in a link: no link is made, and no room is
// left for a picture; the words of a usual caller leave the picture its whole limit.
TEST(CallerLink, NeverMakesALinkLongerThanItsLimit) {
  CallerProfile wordy;
  for (std::size_t i = 0; i < CallerTalk::kMaxLines; ++i) {
    std::string text;
    // Each 語 is one character but three bytes in UTF-8, so a text within its limit of characters
    // can still outgrow a link, which is measured in bytes.
    for (std::size_t c = 0; c < ScriptLine::kMaxText; ++c) text += "語";
    wordy.talk.lines.push_back({text, NextStep::Pause, 3});
  }
  EXPECT_EQ(CallerLink(SharedCallerOf(wordy)), "");
  EXPECT_EQ(PictureRoom(SharedCallerOf(wordy)), 0u);

  SharedCaller usual = SharedCallerOf(CallerProfile{});
  // The picture's 4096 bytes become about 5460 characters in base64url, which leaves some 2200 of
  // the 7680 for the words. The check stops the test if the usual words need more.
  ASSERT_EQ(PictureRoom(usual), media::kMaxLinkPictureBytes);
  usual.picture = Jpeg(96, 96, media::kMaxLinkPictureBytes);
  const std::string link = CallerLink(usual);
  EXPECT_FALSE(link.empty());
  EXPECT_LE(link.size(), SharedCaller::kMaxLength);

  // Words that leave some room: a picture of that room fits, one byte more does not.
  CallerProfile longer;
  // Eight texts of 200 bytes are 1600 bytes, so over 2130 characters once encoded, before the rest
  // of the JSON: enough to cut into the picture's room without using it all.
  longer.talk.lines.assign(8, {std::string(200, 'w'), NextStep::Pause, 3});
  SharedCaller some = SharedCallerOf(longer);
  const std::size_t room = PictureRoom(some);
  ASSERT_GT(room, 0u);
  ASSERT_LT(room, media::kMaxLinkPictureBytes);
  some.picture = Jpeg(96, 96, room);
  EXPECT_FALSE(CallerLink(some).empty());
  // One byte over must give no link at all, not a link with the picture cut or left out.
  some.picture = Jpeg(96, 96, room + 1);
  EXPECT_EQ(CallerLink(some), "");
}

}  // namespace
}  // namespace cs
