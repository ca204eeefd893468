#include <gtest/gtest.h>

#include "call/open_scenes.h"
#include "call_app.h"

namespace cs {
namespace {

using testing::CallApp;

constexpr const char* kScene = R"({"objects": [
  {"name": "Logic", "components": [{"type": "OpenScenes"}, {"type": "showbanner"}]}
]})";

// The link as the trace quotes it.
const std::string kLink = "\"" + std::string(testing::kStorePageLink) + "\"";

TEST(OpenScenes, AsksForTheCameraOnlyWhileItIsMissing) {
  struct Case {
    bool granted;
    std::size_t requests;
  } cases[] = {{true, 0}, {false, 1}};
  for (const Case& c : cases) {
    CallApp app;
    app.backend().headlessPermission().granted = c.granted;
    app.LoadScene("menu", kScene);
    app.Frames(3);
    EXPECT_EQ(app.Count(TraceKind::Call, std::string("permission.isGranted ") +
                                             "\"android.permission.CAMERA\" " +
                                             (c.granted ? "true" : "false")),
              1u);
    EXPECT_EQ(app.Count(TraceKind::Call, "permission.request \"android.permission.CAMERA\""),
              c.requests)
        << "granted=" << c.granted;
  }
}

TEST(OpenScenes, EveryLoadAsksAgainWhileThePermissionIsMissing) {
  CallApp app;
  app.LoadScene("menu", kScene);
  app.Frames(1);
  app.engine().LoadScene("menu");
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
