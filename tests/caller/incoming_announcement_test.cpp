// What a screen reader hears as the call rings.
#include <gtest/gtest.h>

#include "caller_harness.h"
#include "engine/presentation.h"

namespace cs {
namespace {

using testing::CallerHarness;

// Starts a call that rings at once and checks that the announcement is a live text, built from the
// caller's name and kept in step with it.
TEST(IncomingAnnouncement, TheRingingScreenSaysWhoCallsInOneLiveSentenceThatFollowsTheName) {
  CallerProfile profile;
  profile.name = "Work – Jennifer Blackwood";
  CallerHarness h("call", &profile);
  GameObject& announcement = h.app.Object("Canvas/Incoming/Announcement");
  EXPECT_EQ(announcement.Get<Text>()->text, "Incoming video call from Work – Jennifer Blackwood");
  EXPECT_TRUE(AccessibilityOf(announcement).live);

  // The label is changed directly, not the profile, so the announcement must follow the shown name
  // within one frame.
  h.app.Object("Canvas/Incoming/CallerName").Get<Text>()->text = "Sam";
  h.app.Frames(1);
  EXPECT_EQ(announcement.Get<Text>()->text, "Incoming video call from Sam");
}

}  // namespace
}  // namespace cs
