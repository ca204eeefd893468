/*
 * Tests that switching one class on or off in an object's style string leaves the other classes in
 * order, matches whole names only and tidies the spaces between them.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace cs::testing {
namespace {

using StyleClassTest = EngineTest;

TEST_F(StyleClassTest, AddsOrRemovesOneClassAndKeepsTheOthers) {
  struct Case {
    const char* style;
    const char* name;
    bool on;
    const char* expected;
  } cases[] = {
      {"", "off", true, "off"},
      {"button mute", "off", true, "button mute off"},
      {"button off mute", "off", true, "button mute off"},  // not twice
      {"button off mute", "off", false, "button mute"},
      {"button mute", "off", false, "button mute"},
      {"button offline", "off", false, "button offline"},  // whole classes only
      {"off", "off", false, ""},
      {"  button   mute ", "off", true, "button mute off"},
  };
  app.LoadScene("s", R"({"objects": [{"name": "A"}]})");
  app.Frames(1);
  GameObject& object = app.Object("A");
  for (const Case& c : cases) {
    // Sets the whole style anew, so no case depends on the one before; the class switched on goes
    // to the end.
    object.SetStyle(c.style);
    object.SetStyleClass(c.name, c.on);
    EXPECT_EQ(object.style(), c.expected) << '"' << c.style << "\" " << c.name << ' ' << c.on;
  }
}

}  // namespace
}  // namespace cs::testing
