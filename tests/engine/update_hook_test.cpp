// The frame loop updates the components whose type has an Update hook of its own, or one from
// a base between it and Component, public or private; it leaves out the others.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/component.h"
#include "engine/registry.h"
#include "support/test_engine.h"

namespace cs::testing {
namespace {

std::map<std::string, int> updates;

class NoHook : public Component {
 public:
  static void Register(TypeBuilder<NoHook>&) {}
  void Start() override {}
};

class OwnHook : public Component {
 public:
  static void Register(TypeBuilder<OwnHook>&) {}
  void Update() override { ++updates["OwnHook"]; }
};

class InheritedHook : public OwnHook {
 public:
  static void Register(TypeBuilder<InheritedHook>&) {}
};

class PrivateHook : public Component {
 public:
  static void Register(TypeBuilder<PrivateHook>&) {}

 private:
  void Update() override { ++updates["PrivateHook"]; }
};

TEST(UpdateHook, OnlyTypesWithAnUpdateHookAreUpdated) {
  TestEngine app([](Registry& registry) {
    registry.Add<NoHook>("NoHook");
    registry.Add<OwnHook>("OwnHook");
    registry.Add<InheritedHook>("InheritedHook");
    registry.Add<PrivateHook>("PrivateHook");
  });
  app.LoadScene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "NoHook"}, {"type": "OwnHook"}]},
    {"name": "B", "components": [{"type": "PrivateHook"}, {"type": "InheritedHook"}]}]})");
  updates.clear();
  app.Frames(3);

  const struct {
    const char* type;
    bool updated;
  } cases[] = {
      {"NoHook", false}, {"OwnHook", true}, {"InheritedHook", true}, {"PrivateHook", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(app.engine().registry().Find(c.type)->updates, c.updated) << c.type;
  }
  // InheritedHook's Update is OwnHook's: two components count there.
  EXPECT_EQ(updates, (std::map<std::string, int>{{"OwnHook", 6}, {"PrivateHook", 3}}));
}

}  // namespace
}  // namespace cs::testing
