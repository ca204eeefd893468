/*
 * Drives OpenScenes on the headless engine and checks it through what the trace records: the
 * camera permission question, loads by scene name, and the share and rating links. A test builds
 * its own CallApp, loads an inline JSON scene and steps frames, because start hooks and requested
 * loads take effect only as frames run. Tests of a single action clear the trace after the first
 * frame, so that the lines left come from that action alone. The last test checks that showbanner
 * leaves no trace at all.
 */
#include <gtest/gtest.h>

#include "call/open_scenes.h"
#include "call_app.h"

namespace cs {
namespace {

using testing::CallApp;

// Has no Webcam, so the permission test expects no question here; other tests load it as a plain
// menu.
constexpr const char* kScene = R"({"objects": [
  {"name": "Logic", "components": [{"type": "OpenScenes"}, {"type": "showbanner"}]}
]})";
// A scene that shows the camera.
constexpr const char* kCameraScene = R"({"objects": [
  {"name": "View", "rawImage": {}, "aspectRatioFitter": {}},
  {"name": "Logic", "components": [{"type": "OpenScenes"},
    {"type": "Webcam", "fields": {"background": "View", "fit": "View", "backgroundpopup": "View",
                                  "fitpopup": "View", "Popup": "View"}}]}
]})";

// The link as the trace quotes it.
const std::string kLink = "\"" + std::string(testing::kStorePageLink) + "\"";

TEST(OpenScenes, AsksForTheCameraOnlyWhereTheSceneShowsItAndWhileItIsMissing) {
  struct Case {
    const char* scene;
    bool granted;
    std::size_t checks;
    std::size_t requests;
  } cases[] = {{kCameraScene, true, 1, 0}, {kCameraScene, false, 1, 1}, {kScene, false, 0, 0}};
  for (const Case& c : cases) {
    CallApp app;
    app.backend().headlessPermission().granted = c.granted;
    app.LoadScene("call", c.scene);
    // Three frames with counts of at most one show that the question belongs to the load, not to
    // each frame.
    app.Frames(3);
    // Compares pointers, not text, which works because the cases hold the very pointers kScene and
    // kCameraScene.
    const std::string where = std::string(c.scene == kScene ? "no camera" : "the camera") +
                              " shown, granted=" + (c.granted ? "true" : "false");
    EXPECT_EQ(app.Count(TraceKind::Call, std::string("permission.isGranted ") +
                                             "\"android.permission.CAMERA\" " +
                                             (c.granted ? "true" : "false")),
              c.checks)
        << where;
    EXPECT_EQ(app.Count(TraceKind::Call, "permission.request \"android.permission.CAMERA\""),
              c.requests)
        << where;
  }
}

TEST(OpenScenes, EveryLoadAsksAgainWhileThePermissionIsMissing) {
  CallApp app;
  app.LoadScene("call", kCameraScene);
  app.Frames(1);
  // Loads by name the scene registered above. The trace is not cleared in between, so the expected
  // 2 is one request per load.
  app.engine().LoadScene("call");
  app.Frames(1);
  EXPECT_EQ(app.Count(TraceKind::Call, "permission.request \"android.permission.CAMERA\""), 2u);
}

TEST(OpenScenes, OpenSceneRequestsTheLoadThenLogsShowInter) {
  CallApp app;
  app.LoadScene("menu", kScene);
  app.Frames(1);
  app.ClearTrace();
  auto& component = app.ComponentAt<OpenScenes>("Logic", "OpenScenes");
  component.OpenScene("No Such Scene ");
  // No frame has run since the call, so the load is only requested here and both lines come from
  // OpenScene itself. The name keeps its trailing space.
  EXPECT_EQ(app.Lines(),
            (std::vector<std::string>{"call scene.load \"No Such Scene \"", "log ShowInter"}));
  // The loader reports the unknown scene; the menu stays.
  app.Frames(1);
  EXPECT_EQ(app.engine().activeSceneName(), "menu");
  EXPECT_EQ(app.Texts(TraceKind::Error).size(), 1u);
}

TEST(OpenScenes, ANameThatIsAPathOpensNothing) {
  // A button's argument reaches the scenes folder only as a plain name: the app's own scene
  // one level up and back in is not found (not even read), and the menu runs on.
  const std::string scenes = CALLSTAGE_SOURCE_DIR "/scenes";
  for (const std::string& name :
       std::vector<std::string>{"../scenes/call", "./call", scenes + "/call", "call.json"}) {
    CallApp app;
    app.engine().SetSceneDirectory(scenes);
    app.LoadScene("menu", kScene);
    app.Frames(1);
    app.ComponentAt<OpenScenes>("Logic", "OpenScenes").OpenScene(name);
    app.Frames(1);
    EXPECT_EQ(app.engine().activeSceneName(), "menu") << name;
    // ASSERT stops the test here, since the next check reads element 0 and needs it to exist.
    ASSERT_EQ(app.Texts(TraceKind::Error).size(), 1u) << name;
    EXPECT_NE(app.Texts(TraceKind::Error)[0].find(": no such scene file"), std::string::npos);
  }
}

TEST(OpenScenes, ShareAndRateUsUseTheConfiguredLink) {
  CallApp app;
  app.LoadScene("menu", kScene);
  app.Frames(1);
  app.ClearTrace();
  auto& component = app.ComponentAt<OpenScenes>("Logic", "OpenScenes");
  component.Share();
  // A second share must write its own line; repeats are not merged.
  component.Share();
  component.RateUs();
  EXPECT_EQ(app.Lines(),
            (std::vector<std::string>{"call share.text " + kLink, "call share.text " + kLink,
                                      "call url.open " + kLink}));
}

TEST(Showbanner, DoesNothing) {
  CallApp app;
  app.backend().headlessPermission().granted = true;
  app.LoadScene("menu", R"({"objects": [{"name": "A", "components": [{"type": "showbanner"}]}]})");
  app.Frames(1);
  app.ClearTrace();
  app.Frames(120);
  EXPECT_TRUE(app.entries().empty());
}

}  // namespace
}  // namespace cs
