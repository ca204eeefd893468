// The app's own scenes, laid out by the engine on phone, tablet and desktop-frame screens:
// no control (button, text, text field, choice, file picker) that is shown leaves the screen
// or overlaps another. A form that scrolls holds its controls in its own area: they overlap
// none of each other and keep inside its width and below its top, however far down they go,
// and the area itself is clear of every control around it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "caller/guest_caller.h"
#include "engine/game_object.h"
#include "engine/layout.h"
#include "support/test_app.h"

namespace cs::testing {
namespace {

struct Placed {
  std::string path;
  Rect rect;
};

bool IsControl(const GameObject& object) {
  return object.Get<Button>() != nullptr || object.Get<Text>() != nullptr ||
         object.Get<TextField>() != nullptr || object.Get<Choice>() != nullptr ||
         object.Get<FilePicker>() != nullptr;
}

// Every active control with a rectangle under `object`; the scrolling area `scrolls` (a path,
// or none) stands in the list for its own controls, which go to `scrolled`.
void CollectControls(const GameObject& object, float w, float h, const std::string& scrolls,
                     std::vector<Placed>& out, std::vector<Placed>& scrolled) {
  if (!object.activeSelf()) return;
  const bool area = object.Path() == scrolls;
  if (object.hasRect && (area || IsControl(object))) {
    out.push_back({object.Path(), ScreenRect(object, w, h)});
  }
  for (const auto& child : object.children()) {
    if (area) {
      std::vector<Placed> none;
      CollectControls(*child, w, h, "", scrolled, none);
    } else {
      CollectControls(*child, w, h, scrolls, out, scrolled);
    }
  }
}

std::string Show(const Placed& p) {
  return p.path + " [" + std::to_string(p.rect.x) + "," + std::to_string(p.rect.y) + " " +
         std::to_string(p.rect.w) + "x" + std::to_string(p.rect.h) + "]";
}

// Each pair of `controls` that overlaps, as readable lines.
void Overlaps(const std::vector<Placed>& controls, std::vector<std::string>& faults) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Rect& a = controls[i].rect;
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Rect& b = controls[j].rect;
      if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) {
        faults.push_back(Show(controls[i]) + " overlaps " + Show(controls[j]));
      }
    }
  }
}

// The faults of the layout of the controls under `root`, one readable line each; `scrolls`
// names the area that scrolls, if any.
std::vector<std::string> Faults(const GameObject& root, float w, float h,
                                const std::string& scrolls = "") {
  std::vector<Placed> controls, scrolled;
  CollectControls(root, w, h, scrolls, controls, scrolled);
  std::vector<std::string> faults;
  for (const Placed& c : controls) {
    const Rect& a = c.rect;
    if (a.x < 0 || a.y < 0 || a.x + a.w > w || a.y + a.h > h) {
      faults.push_back(Show(c) + " leaves the screen");
    }
  }
  Overlaps(controls, faults);
  for (const Placed& area : controls) {
    if (area.path != scrolls) continue;
    for (const Placed& c : scrolled) {
      const Rect& a = c.rect;
      if (a.x < area.rect.x || a.y < area.rect.y || a.x + a.w > area.rect.x + area.rect.w) {
        faults.push_back(Show(c) + " leaves the area it scrolls in " + Show(area));
      }
    }
  }
  Overlaps(scrolled, faults);
  return faults;
}

// CSS pixels of the scene: phones in both orientations and with the 50 px test banner, a
// tablet, and the phone frame of a desktop window.
const std::vector<std::pair<float, float>> kScreens = {
    {320, 568}, {320, 518}, {360, 740}, {390, 844}, {412, 915},  {412, 865},
    {740, 360}, {740, 310}, {844, 390}, {915, 412}, {768, 1024}, {347, 752},
};
// The forms are held to the smallest phone on its side too.
const std::vector<std::pair<float, float>> kFormScreens = [] {
  std::vector<std::pair<float, float>> screens = kScreens;
  screens.insert(screens.end(), {{568, 320}, {568, 270}});
  return screens;
}();

TEST(SceneLayout, MenuCallPanelsSetUpAndWaitingScreensFitEveryScreen) {
  TestApp app;
  app.LoadAppScene("menu");
  app.Frames(1);
  std::vector<std::string> faults;
  // `scrolls`: the area whose controls scroll in it (none: all of the screen is in view).
  auto check = [&](const std::string& screen, const std::string& root = "Canvas",
                   const std::string& scrolls = "",
                   const std::vector<std::pair<float, float>>& screens = kScreens) {
    for (auto [w, h] : screens) {
      for (const std::string& f : Faults(app.Object(root), w, h, scrolls)) {
        faults.push_back(screen + " " + std::to_string(int(w)) + "x" + std::to_string(int(h)) +
                         ": " + f);
      }
    }
  };
  check("menu");
  app.Object("Canvas/LinkProblem").SetActive(true);
  check("menu with a refused link");
  app.Object("Canvas/LinkProblem").SetActive(false);
  // The developer sheet is drawn over the menu: its controls are checked among themselves.
  app.Object("Canvas/DeveloperSheet").SetActive(true);
  check("developer sheet", "Canvas/DeveloperSheet");
  app.Object("Canvas/DeveloperSheet/LoadTestVideo").SetActive(false);
  app.Object("Canvas/DeveloperSheet/WatchTestVideo").SetActive(true);
  check("developer sheet with a test video", "Canvas/DeveloperSheet");
  app.Object("Canvas/DeveloperSheet").SetActive(false);
  // Each step hides one object and shows another, then checks the screen.
  auto then = [&](const char* hidden, const char* shown, const std::string& screen) {
    app.Object(hidden).SetActive(false);
    app.Object(shown).SetActive(true);
    check(screen);
  };
  app.LoadAppScene("call");
  app.Frames(1);
  check("ringing");
  then("Canvas/Incoming", "Canvas/CallAnsweredPanel", "answered");
  // "What news?" makes way for the caller typing, then for the reply.
  then("Canvas/CallAnsweredPanel/AskAnswer", "Canvas/CallAnsweredPanel/Typing",
       "answered, the caller typing");
  then("Canvas/CallAnsweredPanel/Typing", "Canvas/CallAnsweredPanel/Reply",
       "answered with the reply");
  // A scheduled call waits on a quiet screen of its own in the call scene.
  app.LoadAppScene("call");
  app.Frames(1);
  then("Canvas/Incoming", "Canvas/Waiting", "waiting");
  then("Canvas/Waiting", "Canvas/Ended", "ended");
  // The voice call: ringing, connecting, answered with a caption and with the caller's reply,
  // with its keypad, and ended.
  app.LoadAppScene("voicecall");
  app.Frames(1);
  check("voice ringing");
  then("Canvas/Incoming", "Canvas/Connecting", "voice connecting");
  // The caption of a spoken line shows before "What news?" brings the reply.
  app.Object("Canvas/Answered/CallerInfo/Caption").SetActive(true);
  then("Canvas/Connecting", "Canvas/Answered", "voice answered with a caption");
  then("Canvas/Answered/CallerInfo/Caption", "Canvas/Answered/CallerInfo/Reply", "voice answered");
  then("Canvas/Answered/CallerInfo", "Canvas/Answered/Keys", "voice keypad");
  then("Canvas/Answered", "Canvas/Ended", "voice ended");
  // The set-up form and the caller's voice and script scroll in their own areas, under the
  // screen's title and above its buttons (beside them, on a phone on its side).
  app.LoadAppScene("setup");
  app.Frames(1);
  check("set-up", "Canvas", "Canvas/Form", kFormScreens);
  // The sheets are drawn over the set-up screen: their controls are checked among themselves.
  for (const char* sheet : {"Canvas/Presets", "Canvas/ConfirmDelete"}) {
    app.Object(sheet).SetActive(true);
    check(sheet, sheet, "", kFormScreens);
    app.Object(sheet).SetActive(false);
  }
  app.LoadAppScene("script");
  app.Frames(1);
  check("voice and script", "Canvas", "Canvas/Form", kFormScreens);
  app.LoadAppScene("recents");
  app.Frames(1);
  check("recents");
  // The screen a shared caller's link opens, with the longest name and a status.
  CallerProfile shared;
  shared.name = std::string(CallerProfile::kMaxName, 'W');
  HoldGuestCaller(app.engine(), shared);
  app.LoadAppScene("sharedcaller");
  app.Frames(1);
  app.Object("Canvas/Status").Get<Text>()->text = "Kim is saved among your callers.";
  check("shared caller");
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace cs::testing
