/*
 * Checks when a frame runs the hooks, delayed calls and routines of components, and how switching
 * objects on or off changes that. Probe components write each step to a shared log as frame
 * number, object name and hook, such as "2:A.Update", and the tests compare whole logs, so order
 * matters as much as content. Within a frame the expected order is Awake, Start, the updates in
 * scene order, delayed calls and then routine steps. The log keeps growing, so a test clears it
 * before the part it wants to compare.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace cs::testing {
namespace {

class FrameOrderTest : public EngineTest {};

TEST_F(FrameOrderTest, HooksRunInFrameOrder) {
  app.LoadScene("s", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
  EXPECT_TRUE(Probe::Log().empty()) << "the load waits for the next frame";
  app.Frames(1);
  Probe& a = ProbeAt("A");
  // Requested between frames 1 and 2 with no delay, so it runs in frame 2, after that frame's
  // Update and before the routine's step.
  app.engine().scheduler().Invoke(a, "Reveal", 0);
  // The first step runs inside Begin, while the frame number is still 1, hence "1:A.Count 1"; each
  // later frame then adds one step.
  a.Begin("Count");  // first step at once
  app.Frames(2);
  EXPECT_EQ(Probe::Log(),
            (Lines{"1:A.Awake", "1:A.Start", "1:A.Update", "1:A.Count 1", "2:A.Update",
                   "2:A.Reveal", "2:A.Count 2", "3:A.Update", "3:A.Count 3"}));
}

TEST_F(FrameOrderTest, InactiveObjectsAwakeWhenFirstActive) {
  app.LoadScene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe"}]},
    {"name": "B", "active": false, "components": [{"type": "Probe"}]},
    {"name": "P", "active": false, "children": [
      {"name": "C", "components": [{"type": "Probe"}]}]}]})");
  app.Frames(2);
  EXPECT_EQ(Probe::Except("Update"), (Lines{"1:A.Awake", "1:A.Start"}));

  Probe::Log().clear();
  app.Object("B").SetActive(true);  // Awake at once, Start before its first Update
  // C's own flag was on from the start, so switching its parent is enough to wake it. Both Awakes
  // carry frame 2 because they run inside SetActive, before frame 3 begins. In frame 3 both Starts
  // come before the first Update, even that of A, which is earlier in the scene.
  app.Object("P").SetActive(true);  // the child is now active in the hierarchy
  app.Frames(1);
  EXPECT_EQ(Probe::Log(), (Lines{"2:B.Awake", "2:C.Awake", "3:B.Start", "3:C.Start", "3:A.Update",
                                 "3:B.Update", "3:C.Update"}));

  // Deactivating stops Update; reactivating never repeats Awake or Start.
  Probe::Log().clear();
  app.Object("P").SetActive(false);
  app.Frames(1);
  app.Object("P").SetActive(true);
  app.Frames(1);
  EXPECT_EQ(Probe::Log(),
            (Lines{"4:A.Update", "4:B.Update", "5:A.Update", "5:B.Update", "5:C.Update"}));
}

// An object counts as active in the hierarchy when its own flag and those of its ancestors are all
// on. SetActive changes one flag and leaves the descendants' own flags as they were.
TEST_F(FrameOrderTest, ActiveInHierarchyFollowsEveryFlagOnThePath) {
  app.LoadScene("s", R"({"objects": [{"name": "G", "children": [
    {"name": "P", "children": [{"name": "C", "components": [{"type": "Probe"}]}]}]}]})");
  app.Frames(1);
  GameObject& g = app.Object("G");
  GameObject& p = app.Object("G/P");
  GameObject& c = app.Object("G/P/C");
  struct Step {
    GameObject* object;
    bool active;
    bool g, p, c;  // activeInHierarchy afterwards
  };
  // The steps build on each other, so their order matters. For example, C's own flag goes off in
  // the fourth step while G is off; switching G on in the fifth brings back P but not C, which
  // returns in the sixth.
  const Step steps[] = {
      {&p, false, true, false, false},  {&g, false, false, false, false},
      {&p, true, false, false, false},  // still under an inactive grandparent
      {&c, false, false, false, false}, {&g, true, true, true, false},
      {&c, true, true, true, true},     {&g, false, false, false, false},
      {&g, true, true, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.object->Path() + (step.active ? " on" : " off"));
    step.object->SetActive(step.active);
    EXPECT_EQ(g.activeInHierarchy(), step.g);
    EXPECT_EQ(p.activeInHierarchy(), step.p);
    EXPECT_EQ(c.activeInHierarchy(), step.c);
    // Cleared after the switch, so the count below covers the one frame that follows: one Update
    // if C is active, otherwise nothing.
    Probe::Log().clear();
    app.Frames(1);
    EXPECT_EQ(Probe::Log().size(), step.c ? 1u : 0u) << "Update runs only when active";
  }
}

TEST_F(FrameOrderTest, ObjectActivatedDuringUpdateStartsNextFrame) {
  app.LoadScene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe"}]},
    {"name": "B", "active": false, "components": [{"type": "Probe"}]}]})");
  app.Frames(1);
  // By the time A updates, frame 2 has passed its Start phase. B wakes at once but gets no Update
  // in that frame, though it follows A in the scene, since Start must come first.
  ProbeAt("A").onUpdate = [this](Probe& self) {
    if (self.engine().frameCount() == 2) app.Object("B").SetActive(true);
  };
  Probe::Log().clear();
  app.Frames(2);
  EXPECT_EQ(Probe::Log(),
            (Lines{"2:A.Update", "2:B.Awake", "3:B.Start", "3:A.Update", "3:B.Update"}));
}

// An update that switches objects on or off decides the same frame's updates of the components
// after it in scene order; the ones before it have already run.
TEST_F(FrameOrderTest, ActivityChangedDuringUpdateCountsForTheRestOfTheFrame) {
  app.LoadScene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe"}]},
    {"name": "B", "components": [{"type": "Probe"}]},
    {"name": "C", "components": [{"type": "Probe"}]}]})");
  app.Frames(1);
  struct Step {
    const char* by;      // whose update switches
    const char* object;  // the object switched
    bool active;
    Lines updates;  // of that frame
  };
  // Activity carries over from step to step. In the fourth step A is still off from the third, and
  // B switches it on after A's turn has passed, so that frame logs just B and C.
  const Step steps[] = {
      {"A", "C", false, {"A.Update", "B.Update"}},
      {"A", "C", true, {"A.Update", "B.Update", "C.Update"}},
      {"B", "A", false, {"A.Update", "B.Update", "C.Update"}},  // A had run
      {"B", "A", true, {"B.Update", "C.Update"}},               // A runs from the next frame
      {"C", "B", false, {"A.Update", "B.Update", "C.Update"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.by) + " switches " + step.object);
    ProbeAt(step.by).onUpdate = [&](Probe&) { app.Object(step.object).SetActive(step.active); };
    Probe::Log().clear();
    app.Frames(1);
    // Removed after its one frame, so that this switch does not happen again in the frames of
    // later steps.
    ProbeAt(step.by).onUpdate = nullptr;
    Lines updates;
    // Cuts the frame number, turning "2:A.Update" into "A.Update", so the expected lists do not
    // depend on which frame a step runs in.
    for (const std::string& entry : Probe::Log())
      updates.push_back(entry.substr(entry.find(':') + 1));
    EXPECT_EQ(updates, step.updates);
  }
}

}  // namespace
}  // namespace cs::testing
