// The answered call's two views: the caller full screen, the mirrored camera in the corner.
#include <gtest/gtest.h>

#include <string>

#include "caller_harness.h"

namespace cs {
namespace {

using testing::kPanel;
using testing::TestApp;

TEST(CallViews, TheCameraIsTheMirroredCornerViewAndATapSwapsTheViews) {
  TestApp app;
  app.backend().headlessPermission().granted = true;
  app.LoadAppScene("call");
  app.Frames(1);
  app.engine().Press(app.Object("Canvas/Incoming/Answer"));
  app.Frames(1);
  const std::string self = std::string(kPanel) + "/SelfFrame";
  const std::string caller = std::string(kPanel) + "/CallerFrame";
  EXPECT_NE(app.Object(self + "/SelfMirror/SelfView").Get<RawImage>()->texture, nullptr);
  EXPECT_EQ(app.Object(self + "/SelfMirror").rect().localScale.x, -1.0f);
  EXPECT_EQ(app.Object(caller + "/CallerLook/CallerView").Get<RawImage>()->texture, nullptr);
  const RectLayout corner = app.Object(self).rect().layout;
  const std::string cornerStyle = app.Object(self).style();

  GameObject& swap = app.Object(std::string(kPanel) + "/SwapViews");
  app.engine().Press(swap);
  EXPECT_EQ(app.Object(caller).style(), cornerStyle);
  EXPECT_EQ(app.Object(caller).rect().layout.offsetMin[0], corner.offsetMin[0]);
  EXPECT_EQ(app.Object(self).rect().layout.offsetMin[0], 0.0f);
  app.engine().Press(swap);
  EXPECT_EQ(app.Object(self).style(), cornerStyle);
  EXPECT_EQ(app.Object(self).rect().layout.offsetMin[0], corner.offsetMin[0]);
}

}  // namespace
}  // namespace cs
