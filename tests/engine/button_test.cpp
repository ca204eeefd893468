/*
 * Tests what pressing a button does, from the bindings the scene loader makes to the calls and
 * activations they cause. The fixture loads one scene, and the tests press its objects through the
 * engine, then read the Probe log, the objects' state and the trace.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace cs::testing {
namespace {

class ButtonTest : public EngineTest {
 protected:
  ButtonTest() {
    app.LoadScene("s", R"({"objects": [
      {"name": "A", "components": [{"type": "Probe"}]},
      {"name": "B"},
      {"name": "C", "active": false, "components": [{"type": "Probe", "fields": {"touch": true}}]},
      {"name": "Go", "button": {"label": "Go", "onClick": [
        {"call": "Probe.Ping", "target": "A"},
        {"call": "Probe.Say", "target": "A", "arg": "hi there"},
        {"deactivate": "B"},
        {"activate": "C"},
        {"call": "Probe.Say", "target": "A", "arg": ""}]}},
      {"name": "Off", "active": false, "button": {"onClick": [{"call": "Probe.Ping", "target": "A"}]}}]})");
    // Whatever loading and the first frame log is dropped, so that the tests see only the lines
    // their own presses cause.
    app.Frames(1);
    Probe::Log().clear();
  }
};

TEST_F(ButtonTest, PressRunsBindingsInOrder) {
  app.engine().Press(app.Object("Go"));
  // C wakes inside the press, between the two Say calls, because each binding takes full effect
  // before the next one runs. The last binding's empty argument still makes a call.
  EXPECT_EQ(Probe::Log(), (Lines{"1:A.Ping", "1:A.Say(hi there)", "1:C.Awake", "1:A.Say()"}));
  EXPECT_FALSE(app.Object("B").activeSelf());
  EXPECT_TRUE(app.Object("C").activeSelf());
  EXPECT_EQ(app.Count(TraceKind::Call, R"(object.deactivate "B")"), 1u);
  EXPECT_EQ(app.Count(TraceKind::Call, R"(object.activate "C")"), 1u);
}

TEST_F(ButtonTest, TheLoaderResolvesEachBinding) {
  const std::vector<ButtonBinding>& bindings = app.Object("Go").Get<Button>()->bindings;
  ASSERT_EQ(bindings.size(), 5u);
  Component* probe = app.Object("A").FindComponent("Probe");
  const OperationInfo* say = probe->type().FindOperation("Say");
  // Pointers are compared, so each binding must hold the very objects of the scene. Activating and
  // deactivating need only the object, so their receiver and call stay null.
  const struct {
    GameObject* object;
    Component* receiver;
    const OperationInfo* call;
  } expected[] = {{&app.Object("A"), probe, probe->type().FindOperation("Ping")},
                  {&app.Object("A"), probe, say},
                  {&app.Object("B"), nullptr, nullptr},
                  {&app.Object("C"), nullptr, nullptr},
                  {&app.Object("A"), probe, say}};
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    EXPECT_EQ(bindings[i].object, expected[i].object) << i;
    EXPECT_EQ(bindings[i].receiver, expected[i].receiver) << i;
    EXPECT_EQ(bindings[i].call, expected[i].call) << i;
  }
}

TEST_F(ButtonTest, PressesThatCannotRunSayWhy) {
  // Off has a button but is inactive, which gives a warning; A is active but has no button, which
  // is an error. Off's binding would log a Ping if it ran, so the empty log shows that it did not.
  app.engine().Press(app.Object("Off"));
  app.engine().Press(app.Object("A"));
  EXPECT_TRUE(Probe::Log().empty());
  EXPECT_EQ(app.Texts(TraceKind::Warn),
            (Lines{"button 'Off' is not active and cannot be pressed"}));
  EXPECT_EQ(Errors(), (Lines{"'A' has no button"}));
}

}  // namespace
}  // namespace cs::testing
