// Scene files the fuzzer found to crash the loader: each now gets a clear error.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene_loader.h"
#include "probe.h"

namespace cs::testing {
namespace {

struct BadScene {
  std::string text;
  std::string error;  // the whole message
};

TEST(SceneFuzzRegressions, BadFilesGetAClearError) {
  const BadScene cases[] = {
      // A number beyond a double's range: the JSON library raises out_of_range, not parse_error.
      {R"({"objects": [{"name": "A", "scale": [1, 33E333333, 1]}]})",
       "bad.json: malformed JSON: number overflow parsing \"33E333333\""},
      // A number as long as the file is quoted cut, with its length.
      {R"({"objects": [{"name": "A", "scale": [1, 9)" + std::string(100000, '9') + "]}]}",
       "bad.json: malformed JSON: number overflow parsing \"9" + std::string(79, '9') +
           "\\u2026\" (100001 bytes)"},
  };
  TestEngine app;
  for (const BadScene& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    try {
      static_cast<void>(BuildScene(app.engine(), "bad.json", c.text));
      ADD_FAILURE() << "built";
    } catch (const SceneError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

// Objects or field values nested tens of thousands deep ran the loader out of stack.
TEST(SceneFuzzRegressions, DeepNestingIsRefused) {
  constexpr int kDepth = 100000;
  std::string objects = R"({"objects": [)", value = objects;
  for (int i = 0; i < kDepth; ++i) objects += R"({"name": "A", "children": [)";
  for (int i = 0; i < kDepth; ++i) objects += "]}";
  objects += "]}";
  value += R"({"name": "L", "components": [{"type": "Probe", "fields": {"tag": )";
  value += std::string(kDepth, '[') + std::string(kDepth, ']') + "}}]}]}";
  TestEngine app(RegisterProbes);
  for (const std::string& text : {objects, value}) {
    try {
      static_cast<void>(BuildScene(app.engine(), "deep.json", text));
      ADD_FAILURE() << "built";
    } catch (const SceneError& error) {
      EXPECT_EQ(std::string(error.what()), "deep.json: the JSON nests deeper than 128 levels");
    }
  }
}

}  // namespace
}  // namespace cs::testing
