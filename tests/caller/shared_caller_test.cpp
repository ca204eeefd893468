// A caller shared as a link: "Share this caller" in the set-up makes the link; opening it on
// another phone offers the caller, rings with them without keeping them, and saves them only
// when asked.
#include <gtest/gtest.h>

#include <string>

#include "caller/call_start.h"
#include "caller/caller_link.h"
#include "caller/recents_store.h"
#include "caller_harness.h"
#include "platform/device_service.h"
#include "platform/headless/headless_media.h"
#include "platform/media_limits.h"
#include "platform/storage_texts.h"

namespace cs {
namespace {

using testing::CallerHarness;
using testing::LastUsedOf;

// The fragment of the last link shared, from its trace line; empty when none was.
std::string SharedLink(const testing::TestApp& app) {
  std::string link;
  for (const std::string& call : app.Texts(TraceKind::Call)) {
    // `rfind` from position 0 matches only at the start of the line. The loop does not stop at the
    // first match, so a later share replaces an earlier one.
    if (call.rfind("share.link ", 0) != 0) continue;
    const auto end = call.rfind('"');
    // Reads back from the closing quote to the one before it, so the title, quoted earlier on the
    // line, does not matter. In `share.link "T" "abc"` the quotes are at 15 and 19, which leaves
    // the 3 signs from 16 on.
    link = call.substr(call.rfind('"', end - 1) + 1, end - call.rfind('"', end - 1) - 1);
  }
  return link;
}

// A caller unlike the default one in name, avatar, call type, voice and script. The offer tests
// rely on it: the voice call makes Ring open "voicecall", and avatar 1 is the picture expected
// when the card carries none.
CallerProfile Voiced() {
  CallerProfile profile;
  profile.name = "Mum";
  profile.avatar = 1;
  profile.call.voice = true;
  profile.talk.voice = "Samantha";
  profile.talk.lines = {{"Are you there?", NextStep::Listen, 8}, {"Call me!", NextStep::Pause, 2}};
  return profile;
}

TEST(CallerShare, SharesTheCallerShownAsALink) {
  CallerProfile profile = Voiced();
  CallerHarness h("setup", &profile);
  h.app.engine().Press(h.app.Object("Canvas/Form/ShareCaller"));
  // The expected link is built here from the local profile, so the caller the set-up loaded and
  // shared must give the very same text.
  EXPECT_EQ(SharedLink(h.app), CallerLink(SharedCallerOf(profile)));
  EXPECT_EQ(h.app.Count(TraceKind::Call, "share.link \"Mum — a caller for CallStage\" \"" +
                                             SharedLink(h.app) + "\""),
            1u);
}

// The photo goes along made small: a JPEG within the link's limits, the caller's upright
// picture at most 96 px a side.
TEST(CallerShare, APhotoTravelsMadeSmall) {
  CallerHarness h("setup");
  // The photo is imported into the app's own storage, where the set-up can find its media when it
  // makes the link.
  HeadlessStorage& storage = h.app.backend().headlessStorage();
  PickedFile photo = ImportPickedPath(CALLSTAGE_SOURCE_DIR "/tests/scenarios/media/face.png",
                                      FilePicker::Accept::Image, storage);
  ASSERT_TRUE(photo.error.empty()) << photo.error;
  h.app.engine().PickFile(h.app.Object("Canvas/Form/Photo"), photo);
  h.app.Frames(1);
  h.app.engine().Press(h.app.Object("Canvas/Form/ShareCaller"));
  std::string problem;
  const std::optional<SharedCaller> shared = ParseCallerLink(SharedLink(h.app), problem);
  ASSERT_TRUE(shared.has_value()) << problem;
  EXPECT_LE(shared->picture.size(), media::kMaxLinkPictureBytes);
  // Equal, not merely within the limit: the longer side is brought to exactly the largest size
  // allowed, so no sharpness is given away.
  EXPECT_EQ(std::max(shared->pictureWidth, shared->pictureHeight), media::kMaxLinkPictureSide);
  // Same proportions, compared by cross-multiplying to stay in whole numbers. A photo of 800 by
  // 600 made 96 by 72 would give 96 * 600 = 72 * 800 = 57600.
  EXPECT_EQ(shared->pictureWidth * photo.height, shared->pictureHeight * photo.width);
}

TEST(CallerShare, SaysWhyACallerCannotBeShared) {
  CallerProfile wordy;
  std::string longest;
  // Each of these signs takes three bytes in UTF-8, so a line at the limit of signs is three times
  // as long in bytes as one of plain letters. With every line filled, the script is one a caller
  // may have but a link cannot carry.
  for (std::size_t i = 0; i < ScriptLine::kMaxText; ++i) longest += "語";
  wordy.talk.lines.assign(CallerTalk::kMaxLines, {longest, NextStep::Pause, 3});
  const struct {
    const char* what;
    CallerProfile profile;
    const char* typed;  // in the name field, unread by the set-up yet
    const char* status;
  } cases[] = {
      {"a script too long for a link", wordy, nullptr,
       "This caller's words are too long to share as a link: shorten the script."},
      {"an empty name", CallerProfile{}, "  ", "Enter the caller's name."},
  };
  for (const auto& c : cases) {
    CallerProfile profile = c.profile;
    CallerHarness h("setup", &profile);
    // Sets the value without telling the set-up, so the press itself has to read the field. Two
    // spaces count as no name.
    if (c.typed) h.app.Object("Canvas/Form/Name").Get<TextField>()->value = c.typed;
    h.app.engine().Press(h.app.Object("Canvas/Form/ShareCaller"));
    EXPECT_EQ(SharedLink(h.app), "") << c.what;
    EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, c.status) << c.what;
  }
}

// A base and not a member of OtherPhone: bases are built in the order listed, before any member,
// so `own` is ready when CallerHarness takes its address. Listed after the harness, it would be
// handed over unbuilt.
struct OwnCaller {
  CallerProfile own = [] {
    CallerProfile profile;
    profile.name = "Sam";
    return profile;
  }();
};

// Another phone, with a caller of its own, opens the link from the menu.
struct OtherPhone : OwnCaller, CallerHarness {
  explicit OtherPhone(const std::string& link) : CallerHarness("menu", &own) {
    // Read before the link opens, so a later comparison shows whether the offer changed the
    // phone's record.
    stored = Stored();
    app.engine().service<DeviceService>().OpenLink(link);
    app.Frames(2);
  }
  std::string stored;  // its record before the link
};

TEST(CallerOffer, OffersTheCallerAndRingsWithThemKeepingNothing) {
  OtherPhone phone(CallerLink(SharedCallerOf(Voiced())));
  testing::TestApp& app = phone.app;
  ASSERT_EQ(app.engine().activeSceneName(), "sharedcaller");
  EXPECT_EQ(app.Object("Canvas/Name").Get<Text>()->text, "Mum");
  EXPECT_EQ(app.Object("Canvas/CallType").Get<Text>()->text, "Voice call");
  EXPECT_EQ(app.Object("Canvas/Picture").Get<RawImage>()->placeholder, kAvatars[1].sprite);

  // From here on the trace holds only what ringing does, so writes made while starting up cannot
  // fail the loop below.
  app.ClearTrace();
  app.engine().Press(app.Object("Canvas/Ring"));
  app.Frames(2);
  ASSERT_EQ(app.engine().activeSceneName(), "voicecall");
  EXPECT_EQ(app.Object("Canvas/Incoming/CallerName").Get<Text>()->text, "Mum");
  app.engine().Press(app.Object("Canvas/Incoming/Decline"));
  app.Frames(2);
  EXPECT_EQ(phone.Stored(), phone.stored);
  // Declining one of the phone's own callers logs a call; a caller who is only on offer leaves no
  // entry.
  EXPECT_TRUE(LoadRecents(app.engine()).calls.empty());
  for (const std::string& call : app.Texts(TraceKind::Call)) {
    EXPECT_NE(call.rfind("storage.write", 0), 0u) << call;
  }

  // Once the menu shows again, calls ring with the phone's own caller.
  app.LoadAppScene("menu");
  // The menu needs this frame to start and let go of the offered caller. Without a link in play,
  // StartCall opens "call", because the phone's own caller calls by video.
  app.Frames(1);
  StartCall(app.engine());
  app.Frames(2);
  EXPECT_EQ(app.engine().activeSceneName(), "call");
  EXPECT_EQ(app.Object("Canvas/Incoming/CallerName").Get<Text>()->text, phone.own.name);
}

TEST(CallerOffer, SavesTheCallerWhenAskedWhileThereIsRoom) {
  CallerProfile shared = Voiced();
  shared.name = "Kim";
  {
    OtherPhone phone(CallerLink(SharedCallerOf(shared)));
    // No frame runs between the press and the read: the caller is stored by the time Press
    // returns.
    phone.app.engine().Press(phone.app.Object("Canvas/Save"));
    std::string problem;
    const std::optional<CallerList> list = CallerListFromRecord(phone.Stored(), problem);
    ASSERT_TRUE(list.has_value()) << problem;
    ASSERT_EQ(list->callers.size(), 2u);
    EXPECT_EQ(list->callers[0].profile, phone.own);
    // Compared with the profile as shared, which is what the card holds, and not with the sender's
    // own.
    EXPECT_EQ(list->LastUsed().profile, SharedCallerOf(shared).profile);
    // Save goes away once it has worked, so the same offer cannot be saved twice; the two refusals
    // below leave it showing.
    EXPECT_FALSE(phone.app.Object("Canvas/Save").activeSelf());
    EXPECT_EQ(phone.app.Object("Canvas/Status").Get<Text>()->text,
              "Kim is saved among your callers.");
  }
  {
    OtherPhone phone(CallerLink(SharedCallerOf(shared)));
    CallerList full;
    // Add reports failure once the list is full, which ends the loop at the limit whatever its
    // number.
    while (full.Add(CallerProfile{})) {
    }
    // Written behind the offer's back, after its screen has opened, so Save has to go by the list
    // as stored now.
    phone.app.engine().service<StorageService>().Write(kProfileKey, CallerListToRecord(full), {});
    phone.stored = phone.Stored();
    phone.app.engine().Press(phone.app.Object("Canvas/Save"));
    EXPECT_EQ(phone.Stored(), phone.stored);
    EXPECT_TRUE(phone.app.Object("Canvas/Save").activeSelf());
    EXPECT_EQ(phone.app.Object("Canvas/Status").Get<Text>()->text,
              "You keep 20 callers, the most there can be: delete one in the set-up to save "
              "this caller.");
  }
  {
    // A write the storage refuses keeps nothing and says why; the caller is still there to
    // ring with or to save again.
    OtherPhone phone(CallerLink(SharedCallerOf(shared)));
    // Set only after the phone has started and its own caller is stored, so the write that Save
    // makes is the one refused.
    phone.app.backend().headlessStorage().full = true;
    phone.app.engine().Press(phone.app.Object("Canvas/Save"));
    EXPECT_EQ(phone.Stored(), phone.stored);
    EXPECT_TRUE(phone.app.Object("Canvas/Save").activeSelf());
    EXPECT_EQ(phone.app.Object("Canvas/Status").Get<Text>()->text, storage_texts::kFull);
    phone.app.engine().Press(phone.app.Object("Canvas/Ring"));
    phone.app.Frames(2);
    EXPECT_EQ(phone.app.Object("Canvas/Incoming/CallerName").Get<Text>()->text, "Kim");
  }
  {
    OtherPhone phone(CallerLink(SharedCallerOf(shared)));
    phone.app.engine().Press(phone.app.Object("Canvas/NotNow"));
    phone.app.Frames(2);
    EXPECT_EQ(phone.app.engine().activeSceneName(), "menu");
    EXPECT_EQ(phone.Stored(), phone.stored);
  }
}

// The picture the link carries shows on the offer and in the call; it is kept only with a
// saved caller.
TEST(CallerOffer, ThePictureComesWithTheCallerAndIsKeptOnlyWhenSaved) {
  std::string jpeg;
  {
    // The picture is made on another app that is gone before the phone starts; only the JPEG's
    // bytes pass between them, as with a real link.
    CallerHarness source("setup");
    PickedFile photo =
        ImportPickedPath(CALLSTAGE_SOURCE_DIR "/tests/scenarios/media/face.png",
                         FilePicker::Accept::Image, source.app.backend().headlessStorage());
    jpeg = LinkPicture(*source.app.backend().headlessStorage().Media(photo.media), 3000);
  }
  ASSERT_FALSE(jpeg.empty());
  SharedCaller shared = SharedCallerOf(Voiced());
  shared.picture = jpeg;
  OtherPhone phone(CallerLink(shared));
  // Null if the avatar were shown instead, since that is a placeholder and not a media texture.
  const auto* shown = dynamic_cast<const MediaTexture*>(
      phone.app.Object("Canvas/Picture").Get<RawImage>()->texture.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_LE(std::max(shown->width(), shown->height()), media::kMaxLinkPictureSide);
  // A copy of the key, so the checks after Save do not depend on the texture still being there.
  const std::string key = shown->key();
  EXPECT_EQ(phone.app.Count(TraceKind::Call, "storage.write \"caller-profile\" [\"" + key + "\"]"),
            0u);
  phone.app.engine().Press(phone.app.Object("Canvas/Save"));
  std::string problem;
  const std::optional<CallerProfile> saved = LastUsedOf(phone.Stored(), problem);
  ASSERT_TRUE(saved.has_value()) << problem;
  EXPECT_TRUE(saved->usesPhoto());
  // The photo is kept under the key it was shown with, and the write that stores the caller names
  // that key, once.
  EXPECT_EQ(saved->photo.key, key);
  EXPECT_EQ(phone.app.Count(TraceKind::Call, "storage.write \"caller-profile\" [\"" + key + "\"]"),
            1u);
}

// A refused card starts nothing: the menu says why, with one warning.
TEST(CallerOffer, ARefusedCardIsAMessageOnTheMenu) {
  // The card's opening is well formed and only what follows is not, so the link is taken for a
  // caller card and refused as damaged.
  OtherPhone phone("card=v1.not-a-card");
  EXPECT_EQ(phone.app.engine().activeSceneName(), "menu");
  EXPECT_TRUE(phone.app.Object("Canvas/LinkProblem").activeSelf());
  const std::string message =
      "This caller card cannot be opened: it is damaged (the link was cut "
      "or changed).";
  EXPECT_EQ(phone.app.Object("Canvas/LinkProblem/Message").Get<Text>()->text, message);
  // Two frames have run since the link opened, so a warning repeated on every frame would be
  // counted here.
  EXPECT_EQ(phone.Lines("warn " + message), 1u);
  EXPECT_EQ(phone.Stored(), phone.stored);
}

}  // namespace
}  // namespace cs
