// The answered call's two views: the caller full screen, the mirrored camera in the corner.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "caller_harness.h"
#include "engine/layout.h"

namespace cs {
namespace {

using testing::kPanel;
using testing::TestApp;

const std::string kSelf = std::string(kPanel) + "/SelfFrame";
const std::string kCaller = std::string(kPanel) + "/CallerFrame";

struct AnsweredCall {
  AnsweredCall() {
    app.backend().headlessPermission().granted = true;
    app.LoadAppScene("call");
    app.Frames(1);
    testing::AnswerCall(app);
  }
  void Swap() { app.engine().Press(app.Object(std::string(kPanel) + "/SwapViews")); }
  Rect On(const std::string& path, float w, float h) { return ScreenRect(app.Object(path), w, h); }
  TestApp app;
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(CallViews, TheCameraIsTheMirroredCornerViewAndATapSwapsTheViews) {
  AnsweredCall call;
  TestApp& app = call.app;
  EXPECT_NE(app.Object(kSelf + "/SelfMirror/SelfView").Get<RawImage>()->texture, nullptr);
  EXPECT_EQ(app.Object(kSelf + "/SelfMirror").rect().localScale.x, -1.0f);
  EXPECT_EQ(app.Object(kCaller + "/CallerLook/CallerView").Get<RawImage>()->texture, nullptr);
  const RectLayout corner = app.Object(kSelf).rect().layout;
  const std::string cornerStyle = app.Object(kSelf).style();

  call.Swap();
  EXPECT_EQ(app.Object(kCaller).style(), cornerStyle);
  EXPECT_EQ(app.Object(kCaller).rect().layout.offsetMin[0], corner.offsetMin[0]);
  EXPECT_EQ(app.Object(kSelf).rect().layout.offsetMin[0], 0.0f);
  call.Swap();
  EXPECT_EQ(app.Object(kSelf).style(), cornerStyle);
  EXPECT_EQ(app.Object(kSelf).rect().layout.offsetMin[0], corner.offsetMin[0]);
}

// On every screen, portrait or landscape, the swapped views trade places exactly: the caller
// takes the corner the camera had (under the tap that swaps back, clear of every other button)
// and the camera fills the screen.
TEST(CallViews, SwappedTheViewsTradePlacesOnEveryScreen) {
  const std::pair<float, float> screens[] = {
      {390, 844}, {320, 568}, {568, 320}, {740, 360}, {844, 390}};
  AnsweredCall call;
  std::vector<Rect> corners, fulls;
  for (auto [w, h] : screens) {
    corners.push_back(call.On(kSelf, w, h));
    fulls.push_back(call.On(kCaller, w, h));
  }
  call.Swap();
  for (std::size_t i = 0; i < std::size(screens); ++i) {
    auto [w, h] = screens[i];
    SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
    EXPECT_EQ(call.On(kCaller, w, h), corners[i]);
    EXPECT_EQ(call.On(kSelf, w, h), fulls[i]);
    for (const auto& child : call.app.Object(kPanel).children()) {
      if (child->Get<Button>() == nullptr || !child->activeSelf() || child->name() == "SwapViews")
        continue;
      EXPECT_FALSE(Overlap(call.On(kCaller, w, h), call.On(child->Path(), w, h))) << child->Path();
    }
  }
}

}  // namespace
}  // namespace cs
