#include "engine/path_index.h"

#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "probe.h"

namespace cs::testing {
namespace {

// Siblings of the same name: the first "A" has no "B", so "A/B" is the second A's child.
TEST(PathIndexTest, FindsWhatAWalkFinds) {
  TestEngine app;
  const BuiltScene scene = BuildScene(app.engine(), "tree", R"({"objects": [
    {"name": "A", "children": [{"name": "C"}]},
    {"name": "A", "children": [{"name": "B", "children": [{"name": "D"}]}, {"name": "B"}]},
    {"name": "E", "children": [{"name": "A", "children": [{"name": "B"}]}]}]})");
  const PathIndex index(scene.roots);
  for (const char* path : {"A", "A/C", "A/B", "A/B/D", "E", "E/A", "E/A/B", "B", "A/D", "A/B/C", "",
                           "/", "A/", "/A", "A//B", "E/A/B/", "Z"}) {
    EXPECT_EQ(index.Find(path), FindAtPath(scene.roots, path)) << '"' << path << '"';
  }
  EXPECT_EQ(index.Find("A/B"), scene.roots[1]->children()[0].get());
}

}  // namespace
}  // namespace cs::testing
