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
    app.Frames(1);
    Probe::Log().clear();
  }
};

TEST_F(ButtonTest, PressRunsBindingsInOrder) {
  app.engine().Press(app.Object("Go"));
  EXPECT_EQ(Probe::Log(), (Lines{"1:A.Ping", "1:A.Say(hi there)", "1:C.Awake", "1:A.Say()"}));
  EXPECT_FALSE(app.Object("B").activeSelf());
  EXPECT_TRUE(app.Object("C").activeSelf());
  EXPECT_EQ(app.Count(TraceKind::Call, R"(object.deactivate "B")"), 1u);
  EXPECT_EQ(app.Count(TraceKind::Call, R"(object.activate "C")"), 1u);
}

TEST_F(ButtonTest, PressesThatCannotRunSayWhy) {
  app.engine().Press(app.Object("Off"));
  app.engine().Press(app.Object("A"));
  EXPECT_TRUE(Probe::Log().empty());
  EXPECT_EQ(app.Texts(TraceKind::Warn),
            (Lines{"button 'Off' is not active and cannot be pressed"}));
  EXPECT_EQ(Errors(), (Lines{"'A' has no button"}));
}

}  // namespace
}  // namespace cs::testing
