// Files the fuzzer found to crash the configuration parser get a clear error; the app's scenes
// stay inside the scene loader's limits.
#include <gtest/gtest.h>

#include <string>

#include "app/app_config.h"
#include "engine/scene_loader.h"
#include "support/test_app.h"

namespace cs {
namespace {

struct BadConfig {
  const char* text;
  const char* error;  // the whole message
};

TEST(ConfigFuzzRegressions, BadFilesGetAClearError) {
  const BadConfig cases[] = {
      // A number beyond a double's range: the JSON library raises out_of_range, not parse_error.
      {"\n33E333333]", "app.json: malformed JSON: number overflow parsing \"33E333333\""},
  };
  for (const BadConfig& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      static_cast<void>(ParseAppConfig("app.json", c.text));
      ADD_FAILURE() << "parsed";
    } catch (const ReadError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

// The loader refuses JSON nested deeper than 128 levels: the app's own scenes stay inside.
TEST(SceneFuzzRegressions, TheAppScenesStayInsideTheNestingLimit) {
  testing::TestApp app;
  for (const char* scene : {"menu", "call"}) {
    EXPECT_NO_THROW(
        static_cast<void>(LoadSceneFile(app.engine(), CALLSTAGE_SOURCE_DIR "/scenes", scene)));
  }
}

}  // namespace
}  // namespace cs
