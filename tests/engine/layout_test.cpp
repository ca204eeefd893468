#include "engine/layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "support/test_engine.h"

namespace cs::testing {
namespace {

// An object "Item" inside a root "Parent" on a screen of the given size.
struct LayoutCase {
  const char* name;
  float screenW, screenH;
  const char* parent;  // the root's fields
  const char* item;    // the child's fields
  Rect expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

constexpr const char* kFill = R"("rect": {})";

const LayoutCase kCases[] = {
    {"FillsTheScreen", 400, 800, kFill, kFill, {0, 0, 400, 800}},
    {"AnchoredPointWithOffsets",
     400,
     800,
     kFill,
     R"("rect": {"anchorMin": [0.5, 0.25], "anchorMax": [0.5, 0.25],
                 "offsetMin": [-60, -60], "offsetMax": [60, 60]})",
     {140, 140, 120, 120}},
    {"StretchedRowWithMargins",
     400,
     800,
     kFill,
     R"("rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
                 "offsetMin": [16, -26], "offsetMax": [-16, 26]})",
     {16, 374, 368, 52}},
    {"PlacedInsideAParentThatIsNotTheScreen",
     400,
     800,
     R"("rect": {"anchorMin": [0.5, 0.5], "offsetMin": [10, 0], "offsetMax": [0, -100]})",
     R"("rect": {"anchorMin": [0, 0.5], "offsetMin": [5, 5], "offsetMax": [-5, -5]})",
     {215, 555, 180, 140}},
    {"ObjectWithoutRectPassesTheScreenOn",
     400,
     800,
     "",
     R"("rect": {"anchorMax": [0.5, 0.5]})",
     {0, 0, 200, 400}},
    {"ScaleAndRotationLeaveTheRectangle",
     400,
     800,
     kFill,
     R"("rect": {"anchorMax": [0.5, 0.5]}, "scale": [2, 2, 1], "rotation": [0, 0, 30])",
     {0, 0, 200, 400}},
    // Fitters size to the ratio and centre in the parent, whatever the anchors say.
    {"EnvelopeInANarrowerParentFillsTheHeight",
     400,
     800,
     kFill,
     R"("rect": {"anchorMax": [0.5, 0.5]},
        "aspectRatioFitter": {"mode": "envelopeParent", "aspectRatio": 0.5625})",
     {-25, 0, 450, 800}},
    {"EnvelopeInAWiderParentFillsTheWidth",
     1280,
     720,
     kFill,
     R"("rect": {}, "aspectRatioFitter": {"mode": "envelopeParent", "aspectRatio": 1})",
     {0, -280, 1280, 1280}},
    // alignY places the fitted rectangle up and down: a picture taller than a landscape
    // screen shows its upper part, the point at that fraction of it at the same fraction of
    // the screen.
    {"EnvelopeAlignedUpShowsTheUpperPart",
     1280,
     720,
     kFill,
     R"("rect": {}, "aspectRatioFitter": {"aspectRatio": 1, "alignY": 0.25})",
     {0, -140, 1280, 1280}},
    {"FitAlignedToTheBottom",
     400,
     800,
     kFill,
     R"("rect": {}, "aspectRatioFitter": {"mode": "fitInParent", "aspectRatio": 2, "alignY": 1})",
     {0, 600, 400, 200}},
    {"FitInANarrowerParentFillsTheWidth",
     400,
     800,
     kFill,
     R"("rect": {}, "aspectRatioFitter": {"mode": "fitInParent", "aspectRatio": 2})",
     {0, 300, 400, 200}},
    {"FitInAWiderParentFillsTheHeight",
     1280,
     800,
     kFill,
     R"("rect": {}, "aspectRatioFitter": {"mode": "fitInParent", "aspectRatio": 1})",
     {240, 0, 800, 800}},
    {"FitterOfTheParentsOwnRatioFillsIt",
     400,
     800,
     kFill,
     R"("rect": {}, "aspectRatioFitter": {"mode": "fitInParent", "aspectRatio": 0.5})",
     {0, 0, 400, 800}},
    {"FitterWithRatioZeroKeepsTheAnchors",
     400,
     800,
     kFill,
     R"("rect": {"anchorMax": [0.5, 0.5]}, "aspectRatioFitter": {"aspectRatio": 0})",
     {0, 0, 200, 400}},
    {"FitterInAParentWithoutHeightKeepsTheAnchors",
     400,
     800,
     R"("rect": {"anchorMax": [1, 0]})",
     R"("rect": {"offsetMax": [0, 30]}, "aspectRatioFitter": {"aspectRatio": 1})",
     {0, 0, 400, 30}},
    // A landscape layout applies on a screen wider than tall; the keys it leaves out are the
    // portrait ones.
    {"LandscapeLayoutOnAPortraitScreenIsUnused",
     400,
     800,
     kFill,
     R"("rect": {"anchorMax": [0.5, 0.5], "landscape": {"anchorMin": [0.5, 0]}})",
     {0, 0, 200, 400}},
    {"LandscapeLayoutOnALandscapeScreen",
     800,
     400,
     kFill,
     R"("rect": {"anchorMax": [0.5, 0.5], "offsetMin": [4, 4],
                 "landscape": {"anchorMin": [0.5, 0], "anchorMax": [1, 1]}})",
     {404, 4, 396, 396}},
    {"SquareScreenIsPortrait",
     500,
     500,
     kFill,
     R"("rect": {"anchorMax": [0.5, 0.5], "landscape": {"anchorMax": [1, 1]}})",
     {0, 0, 250, 250}},
    {"LandscapeParentPlacesItsChildren",
     800,
     400,
     R"("rect": {"landscape": {"anchorMin": [0.75, 0]}})",
     R"("rect": {"offsetMin": [0, 100]})",
     {600, 100, 200, 300}},
    // Buttons are at least a touch target across, grown about their centre.
    {"SmallButtonGrowsAboutItsCentre",
     400,
     800,
     kFill,
     R"("rect": {"anchorMax": [0, 0], "offsetMin": [100, 100], "offsetMax": [120, 110]},
        "button": {"label": "x"})",
     {88, 83, 44, 44}},
    {"ButtonGrowsOnlyWhereItIsSmall",
     400,
     800,
     kFill,
     R"("rect": {"anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [200, 20]},
        "button": {"label": "x"})",
     {0, -12, 200, 44}},
    {"SmallTextStaysSmall",
     400,
     800,
     kFill,
     R"("rect": {"anchorMax": [0, 0], "offsetMin": [100, 100], "offsetMax": [120, 110]},
        "text": {"text": "x"})",
     {100, 100, 20, 10}},
};

TEST_P(LayoutTest, RectangleOnTheScreen) {
  const LayoutCase& c = GetParam();
  std::string parent = c.parent;
  if (!parent.empty()) parent += ", ";
  TestEngine app;
  app.LoadScene("layout", std::string(R"({"objects": [{"name": "Parent", )") + parent +
                              R"("children": [{"name": "Item", )" + c.item + "}]}]}");
  app.Frames(1);
  const Rect rect = ScreenRect(app.Object("Parent/Item"), c.screenW, c.screenH);
  EXPECT_FLOAT_EQ(rect.x, c.expected.x);
  EXPECT_FLOAT_EQ(rect.y, c.expected.y);
  EXPECT_FLOAT_EQ(rect.w, c.expected.w);
  EXPECT_FLOAT_EQ(rect.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShiftCase {
  const char* name;
  Placement from, to;
  float expected;
};

Placement At(Rect box, Vec3 scale = {1, 1, 1}, Vec3 rotation = {0, 0, 0}) {
  return {box, scale, rotation};
}

const ShiftCase kShiftCases[] = {
    {"Unmoved", At({10, 20, 100, 50}), At({10, 20, 100, 50}), 0},
    {"Moved", At({10, 20, 100, 50}), At({13, 24, 100, 50}), 5},
    // Each corner moves a tenth of the half diagonal, sqrt(50^2 + 25^2).
    {"Grown", At({0, 0, 100, 50}), At({0, 0, 100, 50}, {1.1f, 1.1f, 1}), 5.5901699f},
    {"StretchedAcross", At({0, 0, 100, 50}), At({0, 0, 100, 50}, {1.2f, 1, 1}), 10},
    // A corner 50 * sqrt(2) from the centre turned by a quarter: the chord of 90 degrees.
    {"TurnedAQuarter", At({0, 0, 100, 100}), At({0, 0, 100, 100}, {1, 1, 1}, {0, 0, 90}), 100},
    // Seen flat, a turn of 60 degrees about x halves the height.
    {"TippedBack", At({0, 0, 100, 100}), At({0, 0, 100, 100}, {1, 1, 1}, {60, 0, 0}), 25},
    {"FlippedOver", At({0, 0, 100, 100}), At({0, 0, 100, 100}, {1, 1, 1}, {0, 180, 0}), 100},
    // Stretched first, then turned: the corner (50, -25) from the centre goes to (25, 100).
    {"StretchedThenTurned", At({0, 0, 100, 50}), At({0, 0, 100, 50}, {2, 1, 1}, {0, 0, 90}),
     127.4754878f},
};

class CornerShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(CornerShiftTest, FarthestCornerMove) {
  const ShiftCase& c = GetParam();
  EXPECT_NEAR(LargestCornerShift(c.from, c.to), c.expected, 1e-4);
  EXPECT_NEAR(LargestCornerShift(c.to, c.from), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, CornerShiftTest, ::testing::ValuesIn(kShiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cs::testing
