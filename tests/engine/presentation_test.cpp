/*
 * Checks what the engine makes of an object's style classes beyond its look: the role, name and
 * state told to assistive technology, and the hold that calms a pulsing object under reduced
 * motion. Both tests build a small scene, run frames to apply it, and then read the results from
 * objects found by path.
 */
#include <gtest/gtest.h>

#include "engine/presentation.h"
#include "probe.h"

namespace cs::testing {
namespace {

using PresentationTest = EngineTest;

TEST_F(PresentationTest, AssistiveTechnologyIsToldTheRoleNameAndStateTheObjectCarries) {
  app.LoadScene("s", R"({"objects": [
    {"name": "Title", "style": "title heading", "text": {"text": "CallStage"}},
    {"name": "Section", "style": "subheading busy", "text": {"text": "Ads"}},
    {"name": "Go", "style": "button heading", "button": {"label": "Start"}},
    {"name": "Reply", "style": "bubble live", "text": {"text": "Hi"}},
    {"name": "Mute", "style": "button toggle", "button": {"label": "Mute"}},
    {"name": "Muted", "style": "button toggle off", "button": {"label": "Mute"}},
    {"name": "Back", "style": "button cancel", "button": {"label": "Back"}},
    {"name": "Off", "style": "off cancel", "text": {"text": "x"}},
    {"name": "Plain", "style": "headings pulse", "text": {"text": "x"}}]})");
  app.Frames(1);
  const struct {
    const char* path;
    const char* said;
  } cases[] = {
      {"Title", R"(role=heading level=1 name="CallStage")"},
      {"Section", R"(role=heading level=2 name="Ads" busy)"},
      {"Go", R"(role=button name="Start")"},  // a button stays a button
      {"Reply", "live"},
      {"Mute", R"(role=button name="Mute" pressed=false)"},
      {"Muted", R"(role=button name="Mute" pressed=true)"},
      {"Back", R"(role=button name="Back" keys=Escape)"},
      {"Off", ""},    // only a button is pressed or answers a key
      {"Plain", ""},  // whole classes only
  };
  // The "off" class gives a toggle pressed=true, and a toggle without it still reports
  // pressed=false, so the state is spoken either way. A heading's level comes from its class:
  // "title heading" gives 1, "subheading" gives 2.
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(AccessibilityOf(app.Object(c.path))), c.said) << c.path;
  }
}

TEST_F(PresentationTest, ReducedMotionHoldsAPulseGentleAndLetsItGoWhenOff) {
  app.LoadScene("s", R"({"objects": [
    {"name": "Logo", "style": "pulse", "rect": {}, "image": {"color": [1, 0, 0, 1]}},
    {"name": "Still", "rect": {}, "image": {"color": [1, 0, 0, 1]}}]})");
  app.Frames(1);
  GameObject& logo = app.Object("Logo");
  GameObject& still = app.Object("Still");
  DeviceService& device = app.backend().headlessDevice();
  device.SetReducedMotion(true);
  // These values are written after the setting changes but before a frame runs, so the hold starts
  // from this green and not from the scene's red.
  for (GameObject* object : {&logo, &still}) {
    object->rect().localScale = {1.5f, 0.5f, 3};
    object->Get<Image>()->color = {0, 1, 0, 1};
  }
  app.Frames(1);
  // x goes from 1.5 to the gentle scale and y from 0.5 to its reciprocal, while z keeps its 3.
  EXPECT_EQ(logo.rect().localScale,
            (Vec3{MotionHold::kGentleScale, 1 / MotionHold::kGentleScale, 3}));
  EXPECT_EQ(logo.Get<Image>()->color, (Rgba{0, 1, 0, 1}));  // the colour when the hold began
  logo.Get<Image>()->color = {0, 0, 1, 1};
  app.Frames(1);
  EXPECT_EQ(logo.Get<Image>()->color, (Rgba{0, 1, 0, 1}));
  EXPECT_EQ(still.rect().localScale, (Vec3{1.5f, 0.5f, 3}));  // not a pulse

  // Once the setting is off, values written before the frame must come through unchanged, with
  // nothing put back from the hold.
  device.SetReducedMotion(false);
  logo.rect().localScale = {1.5f, 1.5f, 1};
  logo.Get<Image>()->color = {0, 0, 1, 1};
  app.Frames(1);
  EXPECT_EQ(logo.rect().localScale, (Vec3{1.5f, 1.5f, 1}));
  EXPECT_EQ(logo.Get<Image>()->color, (Rgba{0, 0, 1, 1}));
  EXPECT_EQ(
      app.Texts(TraceKind::Event),
      (std::vector<std::string>{R"(device.reducedMotion "on")", R"(device.reducedMotion "off")"}));
}

}  // namespace
}  // namespace cs::testing
