// The app's own scenes, laid out by the engine on phone, tablet and desktop-frame screens:
// no control (button, text, text field, choice, file picker) that is shown leaves the screen
// or overlaps another.
#include <gtest/gtest.h>

#include <string>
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

// Every active control with a rectangle under `object`.
void CollectControls(const GameObject& object, float w, float h, std::vector<Placed>& out) {
  if (!object.activeSelf()) return;
  if (object.hasRect && IsControl(object)) {
    out.push_back({object.Path(), ScreenRect(object, w, h)});
  }
  for (const auto& child : object.children()) CollectControls(*child, w, h, out);
}

// The faults of the layout of the controls under `root`, one readable line each.
std::vector<std::string> Faults(const GameObject& root, float w, float h) {
  std::vector<Placed> controls;
  CollectControls(root, w, h, controls);
  std::vector<std::string> faults;
  auto show = [](const Placed& p) {
    return p.path + " [" + std::to_string(p.rect.x) + "," + std::to_string(p.rect.y) + " " +
           std::to_string(p.rect.w) + "x" + std::to_string(p.rect.h) + "]";
  };
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Rect& a = controls[i].rect;
    if (a.x < 0 || a.y < 0 || a.x + a.w > w || a.y + a.h > h) {
      faults.push_back(show(controls[i]) + " leaves the screen");
    }
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Rect& b = controls[j].rect;
      if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) {
        faults.push_back(show(controls[i]) + " overlaps " + show(controls[j]));
      }
    }
  }
  return faults;
}

// CSS pixels of the scene: phones in both orientations and with the 50 px test banner, a
// tablet, and the phone frame of a desktop window.
const std::pair<float, float> kScreens[] = {
    {320, 568}, {320, 518}, {360, 740}, {390, 844}, {412, 915},  {412, 865},
    {740, 360}, {740, 310}, {844, 390}, {915, 412}, {768, 1024}, {347, 752},
};

TEST(SceneLayout, MenuCallPanelsSetUpAndWaitingScreensFitEveryScreen) {
  TestApp app;
  app.LoadAppScene("menu");
  app.Frames(1);
  std::vector<std::string> faults;
  // `scrollsBelow`: a portrait screen shorter than the first, or a landscape one shorter than
  // the second, scrolls the screen's form instead.
  auto check = [&](const std::string& screen, const std::string& root = "Canvas",
                   std::pair<float, float> scrollsBelow = {0, 0}) {
    for (auto [w, h] : kScreens) {
      if (h < (w < h ? scrollsBelow.first : scrollsBelow.second)) continue;
      for (const std::string& f : Faults(app.Object(root), w, h)) {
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
  // The set-up form scrolls in its own area on a screen shorter than its column (the smallest
  // phones, and a phone on its side with the test banner shown); everywhere else all of it is
  // in view.
  app.LoadAppScene("setup");
  app.Frames(1);
  check("set-up", "Canvas", {740, 360});
  // The sheets are drawn over the set-up screen: their controls are checked among themselves.
  for (const char* sheet : {"Canvas/Presets", "Canvas/ConfirmDelete"}) {
    app.Object(sheet).SetActive(true);
    check(sheet, sheet);
    app.Object(sheet).SetActive(false);
  }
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
