// The web screen: the scene drawn as the page's elements, each written only when what it
// shows changes, a slow move held back until it shows, and the page's taps reaching the
// scene's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

using Lines = std::vector<std::string>;

// A box 100 x 50 at (10, 20), a button that hides it, and an object inside a group that has
// no rectangle of its own.
constexpr const char* kScene = R"({"objects": [{
  "name": "Canvas", "rect": {}, "children": [
    {"name": "Box", "rect": {"anchorMax": [0, 0], "offsetMin": [10, 20], "offsetMax": [110, 70]},
     "image": {"color": [1, 0, 0, 1]}},
    {"name": "Go", "rect": {"anchorMax": [0, 0], "offsetMin": [0, 100], "offsetMax": [80, 150]},
     "button": {"label": "Hide", "onClick": [{"deactivate": "Canvas/Box"}]}},
    {"name": "Group", "children": [
      {"name": "Caption", "rect": {}, "text": {"text": "Hello", "fontSize": 20}}]}]}]})";

class WebScreenTest : public ::testing::Test {
 protected:
  WebScreenTest() {
    web.LoadScene(kScene);
    web.engine().Frame(0.02f);  // its calls are left for the test to read
  }
  int Element(const std::string& name) { return Page().elements.at(name); }

  WebEngine web;
};

TEST_F(WebScreenTest, EveryObjectWithARectangleIsAnElementInsideItsNearestDrawnAncestor) {
  const int canvas = Element("Canvas");
  EXPECT_EQ(
      Page().Calls("dom_create"),
      (Lines{
          "dom_create " + std::to_string(canvas) + " 0 0 Canvas",
          "dom_create " + std::to_string(Element("Box")) + " " + std::to_string(canvas) + " 0 Box",
          "dom_create " + std::to_string(Element("Go")) + " " + std::to_string(canvas) + " 1 Go",
          "dom_create " + std::to_string(Element("Caption")) + " " + std::to_string(canvas) +
              " 0 Caption"}));
  EXPECT_EQ(Page().Calls("dom_box " + std::to_string(Element("Box"))),
            (Lines{"dom_box " + std::to_string(Element("Box")) + " 10 20 100 50"}));
  EXPECT_EQ(web.Frame(), Lines{}) << "a frame in which nothing changed writes nothing";
}

TEST_F(WebScreenTest, AChangeWritesOnlyWhatChanged) {
  const std::string caption = std::to_string(Element("Caption"));
  const std::string box = std::to_string(Element("Box"));
  web.Object("Canvas/Group/Caption").Get<Text>()->text = "Bye";
  EXPECT_EQ(web.Frame(), (Lines{"dom_text " + caption + " Bye 20 0"}));
  web.Object("Canvas/Group/Caption").Get<Text>()->minFontSize = 12;
  EXPECT_EQ(web.Frame(), (Lines{"dom_text " + caption + " Bye 20 12"}));
  web.Object("Canvas/Box").Get<Image>()->color = {0, 1, 0, 0.5f};
  EXPECT_EQ(web.Frame(), (Lines{"dom_tint " + box + " 0 1 0 0.5"}));
  web.Object("Canvas/Box").rect().localRotation = {0, 0, 90};
  EXPECT_EQ(web.Frame(), (Lines{"dom_transform " + box + " 0 0 90 1 1"}));
}

// A frame looks only at the objects marked changed (GameObject::changed): a caption changed
// behind its object's back, through a pointer kept from an earlier frame, is not even read
// until its object is marked.
TEST_F(WebScreenTest, AFrameLooksOnlyAtTheObjectsThatChanged) {
  const std::string caption = std::to_string(Element("Caption"));
  const std::string box = std::to_string(Element("Box"));
  Text& kept = *web.Object("Canvas/Group/Caption").Get<Text>();
  EXPECT_EQ(web.Frame(), Lines{});
  kept.text = "Unseen";
  web.Object("Canvas/Box").Get<Image>()->color = {0, 0, 1, 1};
  EXPECT_EQ(web.Frame(), (Lines{"dom_tint " + box + " 0 0 1 1"}));
  web.Object("Canvas/Group/Caption").MarkChanged();
  EXPECT_EQ(web.Frame(), (Lines{"dom_text " + caption + " Unseen 20 0"}));
}

// What an object's change does to the objects below it, unchanged themselves: a resize places
// them again, and a group's flag hides them.
TEST(WebScreenReachTest, AChangeReachesTheObjectsItMovesOrHides) {
  WebEngine web;
  web.LoadScene(R"({"objects": [{"name": "Canvas", "rect": {}, "children": [
    {"name": "Box", "rect": {"anchorMax": [0, 0], "offsetMax": [100, 50]}, "children": [
      {"name": "Half", "rect": {"anchorMax": [0.5, 1]}}]},
    {"name": "Group", "children": [{"name": "Caption", "rect": {}}]}]}]})");
  web.engine().Frame(0.02f);
  const std::string half = std::to_string(Page().elements.at("Half"));
  const std::string caption = std::to_string(Page().elements.at("Caption"));
  const std::string box = std::to_string(Page().elements.at("Box"));
  web.Object("Canvas/Box").rect().layout.offsetMax[0] = 200;
  EXPECT_EQ(web.Frame(),
            (Lines{"dom_box " + box + " 0 0 200 50", "dom_box " + half + " 0 0 100 50"}));
  web.Object("Canvas/Group").SetActive(false);
  EXPECT_EQ(web.Frame(), (Lines{"dom_visible " + caption + " 0"}));
  Page().stageWidth = 400;  // a new stage: the canvas and what fills it
  EXPECT_EQ(web.Frame(),
            (Lines{"dom_box " + std::to_string(Page().elements.at("Canvas")) + " 0 0 400 844",
                   "dom_box " + caption + " 0 0 400 844"}));
}

// A control with no drawing of its own is drawn from the fields it shows, given to the page's
// drawing of its key as one object: once, and again only when a field changed.
TEST(WebScreenFieldsTest, AControlDrawnFromItsFieldsIsGivenThemWhenOneChanges) {
  WebEngine web;
  web.LoadScene(R"({"objects": [{"name": "Calls", "rect": {},
    "listView": {"label": "Recents", "actions": ["Call again"], "empty": "No calls yet"}}]})");
  web.engine().Frame(0.02f);
  const std::string calls = std::to_string(Page().elements.at("Calls"));
  EXPECT_EQ(Page().Calls("control_draw"),
            Lines{"control_draw " + calls +
                  R"( listView {"actions":["Call again"],"empty":"No calls yet","entries":[],)"
                  R"("label":"Recents"})"});
  web.Object("Calls").Get<ListView>()->entries.push_back({"Alex", "Missed"});
  EXPECT_EQ(web.Frame(), Lines{"control_draw " + calls +
                               R"( listView {"actions":["Call again"],"empty":"No calls yet",)"
                               R"("entries":[["Alex","Missed"]],"label":"Recents"})"});
  web.Object("Calls").MarkChanged();
  EXPECT_EQ(web.Frame(), Lines{}) << "nothing it shows changed";
}

TEST_F(WebScreenTest, ATapRunsTheButtonsBindingsAndATapOnNoButtonNothing) {
  web.backend().webScreen().Press(Element("Caption"));
  web.backend().webScreen().Press(12345);
  EXPECT_EQ(web.Frame(), Lines{});
  web.backend().webScreen().Press(Element("Go"));
  EXPECT_EQ(web.Frame(), (Lines{"dom_visible " + std::to_string(Element("Box")) + " 0"}));
}

TEST_F(WebScreenTest, ANewSceneClearsThePageAndTheOldElementsTakeNoMoreTaps) {
  const int oldButton = Element("Go");
  web.LoadScene(R"({"objects": [{"name": "Other", "rect": {}}]})");
  const Lines calls = web.Frame();
  // The first of the page's element calls (the device's release for the old scene comes
  // before them).
  const auto firstDom = std::find_if(
      calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("dom_"); });
  ASSERT_NE(firstDom, calls.end());
  EXPECT_EQ(*firstDom, "dom_clear");
  EXPECT_NE(Element("Other"), oldButton);
  web.backend().webScreen().Press(oldButton);
  EXPECT_EQ(web.Frame(), Lines{});
}

struct DriftCase {
  const char* what;
  float pixelRatio;
  float step;        // stage pixels the box moves right per frame
  int framesUnseen;  // frames of moving with no box written
  friend void PrintTo(const DriftCase& c, std::ostream* out) { *out << c.what; }
};

class WebScreenDriftTest : public ::testing::TestWithParam<DriftCase> {};

TEST_P(WebScreenDriftTest, ASlowMoveIsWrittenOnceItAddsUpToWhatShowsAndExactlyWhereItStops) {
  const DriftCase& drift = GetParam();
  WebEngine web;
  Page().pixelRatio = drift.pixelRatio;
  web.LoadScene(kScene);
  web.engine().Frame(0.02f);
  const std::string box = "dom_box " + std::to_string(Page().elements.at("Box"));
  // Taken anew for each move, as a component does: the access marks the object changed.
  const auto layout = [&]() -> RectLayout& { return web.Object("Canvas/Box").rect().layout; };
  float moved = 0;
  for (int frame = 1; frame <= drift.framesUnseen; ++frame) {
    Page().Take();
    layout().offsetMin[0] += drift.step;
    layout().offsetMax[0] += drift.step;
    moved += drift.step;
    web.engine().Frame(0.02f);
    if (frame < drift.framesUnseen) {
      EXPECT_EQ(Page().Calls(box), Lines{}) << "frame " << frame << ", moved " << moved;
    } else {
      EXPECT_EQ(Page().Calls(box).size(), 1u) << "frame " << frame << ", moved " << moved;
    }
  }
  // A little further, then still: drawn where it stands.
  Page().Take();
  layout().offsetMin[0] += 0.1f;
  layout().offsetMax[0] += 0.1f;
  web.engine().Frame(0.02f);
  EXPECT_EQ(Page().Take(), Lines{});
  web.engine().Frame(0.02f);
  std::ostringstream stands;
  stands << box << ' ' << 10 + moved + 0.1f << " 20 100 50";
  EXPECT_EQ(Page().Take(), Lines{stands.str()});
}

INSTANTIATE_TEST_SUITE_P(
    Moves, WebScreenDriftTest,
    ::testing::Values(DriftCase{"a device pixel on a plain screen", 1, 0.25f, 4},
                      DriftCase{"half a stage pixel on a dense screen", 3, 0.125f, 4},
                      DriftCase{"a step larger than that at once", 2, 0.75f, 1}),
    [](const auto& info) { return TestName(info.param.what); });

TEST_F(WebScreenTest, AResizeIsWrittenAtOnceHoweverSmall) {
  web.Object("Canvas/Box").rect().layout.offsetMax[0] += 0.25f;
  EXPECT_EQ(web.Frame(), (Lines{"dom_box " + std::to_string(Element("Box")) + " 10 20 100.25 50"}));
}

}  // namespace
}  // namespace cs::testing
