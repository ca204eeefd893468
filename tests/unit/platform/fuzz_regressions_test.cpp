// Scene files the fuzzer found to crash the loader: each now gets a clear error.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene_loader.h"
#include "support/test_app.h"

namespace cs::testing {
namespace {

struct BadScene {
  const char* text;
  const char* error;  // the whole message
};

TEST(SceneFuzzRegressions, BadFilesGetAClearError) {
  const BadScene cases[] = {
      // A number beyond a double's range: the JSON library raises out_of_range, not parse_error.
      {R"({"objects": [{"name": "A", "scale": [1, 33E333333, 1]}]})",
       "bad.json: malformed JSON: number overflow parsing '33E333333'"},
  };
  TestApp app;
  for (const BadScene& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      static_cast<void>(BuildScene(app.engine(), "bad.json", c.text));
      ADD_FAILURE() << "built";
    } catch (const SceneError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

}  // namespace
}  // namespace cs::testing
