// Scene, clip and picture names are names, not paths: none reaches outside its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "base/excerpt.h"
#include "engine/scene_loader.h"
#include "probe.h"
#include "support/test_folder.h"

namespace cs::testing {
namespace {

// Names that walk out of a folder, carry a path, or are not plain names at all.
const std::string kHostileNames[] = {
    "../outside/secret",
    "..",
    "/tmp/secret",
    "ok/../ok",
    "ok.json",
    "",
    "o k",
    "ok\n",
    std::string("ok\0x", 4),
    "%2e%2e/secret",
    "\x1B[2J",
    "caf\xC3\xA9",
    "a\")url(x",
};

class SceneNamesTest : public EngineTest {
 protected:
  // The extra files are bait. A loader that simply joined folder, name and ".json" would find
  // "../outside/secret" and, for "ok.json", the file ok.json.json. Their refusal therefore comes
  // from the name and not from a missing file.
  SceneNamesTest() {
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "outside");
    const char* valid = R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})";
    for (const char* file : {"scenes/ok.json", "outside/secret.json", "scenes/ok.json.json"}) {
      std::ofstream(dir / file) << valid;
    }
    app.engine().SetSceneDirectory((dir / "scenes").string());
  }
  TestFolder dir;
};

TEST_F(SceneNamesTest, ALoadByAnyOtherNameIsAnUnknownSceneAndTheSceneRunsOn) {
  app.engine().LoadScene("ok");
  app.Frames(1);
  ASSERT_EQ(app.engine().activeSceneName(), "ok");
  for (const std::string& name : kHostileNames) {
    SCOPED_TRACE(QuoteExcerpt(name));
    // Trace and log are emptied for each name, so the comparisons below see only what this one
    // load caused.
    app.ClearTrace();
    Probe::Log().clear();
    app.engine().LoadScene(name);
    app.Frames(1);
    EXPECT_EQ(Errors(),
              (Lines{"scene " + QuoteExcerpt(name) + " not loaded: " + (dir / "scenes").string() +
                     "/" + QuoteExcerpt(name) + ": no such scene file"}));
    EXPECT_EQ(app.engine().activeSceneName(), "ok");
    // A lone Update, with no Awake or Start, shows that the running scene was neither rebuilt nor
    // paused by the failed load.
    EXPECT_EQ(Probe::Log(), (Lines{std::to_string(app.engine().frameCount()) + ":A.Update"}));
  }
}

TEST_F(SceneNamesTest, ClipAndPictureNamesAreRefusedAtLoad) {
  // The asset folder's own name leads back into it: a path would find the real sound.
  const std::string intoAssets =
      "../" + std::filesystem::path(CALLSTAGE_ASSET_DIR).filename().string() + "/music";
  // Without this check the refusal of the path could just mean that it led nowhere.
  ASSERT_TRUE(
      std::filesystem::exists(std::string(CALLSTAGE_ASSET_DIR) + "/" + intoAssets + ".wav"));
  std::vector<std::string> names(std::begin(kHostileNames), std::end(kHostileNames));
  names.push_back(intoAssets);
  for (const std::string& name : names) {
    SCOPED_TRACE(QuoteExcerpt(name));
    const nlohmann::json quoted = name;
    // Dumping escapes quotes, newlines and control characters, so the scene text stays valid JSON
    // and the name reaches the loader as it is. With the replace handler, a name that is not valid
    // UTF-8 would not make the dump throw.
    const std::string text = quoted.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const struct {
      std::string object, where, what;
    } cases[] = {
        {R"("audioSource": {"clip": )" + text + "}", "/objects/0/audioSource/clip",
         "no audio clip named "},
        {R"("components": [{"type": "Probe", "fields": {"clip": )" + text + "}}]",
         "/objects/0/components/0/fields/clip", "no audio clip named "},
        {R"("image": {"sprite": )" + text + "}", "/objects/0/image/sprite", "no picture named "},
        {R"("rawImage": {"placeholder": )" + text + "}", "/objects/0/rawImage/placeholder",
         "no picture named "},
    };
    // Each place that takes a name must fail the whole build, with an error that gives the JSON
    // path of the field and the quoted name.
    for (const auto& c : cases) {
      try {
        static_cast<void>(BuildScene(app.engine(), "s.json",
                                     R"({"objects": [{"name": "A", )" + c.object + "}]}"));
        // Reached only if the build did not throw; without it an accepted name would pass
        // unnoticed.
        ADD_FAILURE() << "built " << c.object;
      } catch (const ReadError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "s.json: " + c.where + ": " + c.what + QuoteExcerpt(name));
      }
    }
    EXPECT_EQ(app.engine().service<AudioService>().LoadClip(name), nullptr);
  }
  // The plain name loads, so the refusals above are not those of a service that finds no clips at
  // all.
  EXPECT_NE(app.engine().service<AudioService>().LoadClip("music"), nullptr);
}

}  // namespace
}  // namespace cs::testing
