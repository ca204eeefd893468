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
    } catch (const ReadError& error) {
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
    } catch (const ReadError& error) {
      EXPECT_EQ(std::string(error.what()), "deep.json: the JSON nests deeper than 128 levels");
    }
  }
}

// The limit is exact: a scene nested 128 levels deep (the object tree's arrays and objects
// counted from the file's own) loads, one level more is refused.
TEST(SceneFuzzRegressions, NestingUpToTheLimitLoads) {
  // Objects nested `objects` deep: the file and the objects list, two levels for each object
  // that has children, one for the last, or two when it has an empty list of children.
  auto nested = [](int objects, bool emptyChildren) {
    std::string text = R"({"objects": [)";
    for (int i = 1; i < objects; ++i) text += R"({"name": "A", "children": [)";
    text += emptyChildren ? R"({"name": "A", "children": []})" : R"({"name": "A"})";
    for (int i = 1; i < objects; ++i) text += "]}";
    return text + "]}";
  };
  const struct {
    int depth;
    std::string text;
  } cases[] = {{127, nested(63, false)}, {128, nested(63, true)}, {129, nested(64, false)}};
  TestEngine app;
  for (const auto& c : cases) {
    try {
      const BuiltScene scene = BuildScene(app.engine(), "deep.json", c.text);
      EXPECT_LE(c.depth, 128) << "built at " << c.depth << " levels";
      EXPECT_EQ(scene.roots.size(), 1u) << c.depth;
    } catch (const ReadError& error) {
      EXPECT_GT(c.depth, 128) << error.what();
      EXPECT_EQ(std::string(error.what()), "deep.json: the JSON nests deeper than 128 levels");
    }
  }
}

// Brackets inside a text do not nest, nor do they after an escaped quote in it.
TEST(SceneFuzzRegressions, BracketsInsideATextAreNotNesting) {
  const std::string brackets(1000, '[');
  TestEngine app;
  for (const std::string& text : {brackets, "say \\\"" + brackets, "\\\\" + brackets}) {
    const std::string scene =
        R"({"objects": [{"name": "A", "text": {"text": ")" + text + R"("}}]})";
    try {
      static_cast<void>(BuildScene(app.engine(), "text.json", scene));
    } catch (const ReadError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

}  // namespace
}  // namespace cs::testing
