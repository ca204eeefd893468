/*
 * Checks how scenes replace one another and how objects are found in them. A load is a request
 * that the next frame carries out, so the tests ask, run a frame and then look at the active name,
 * the object tree and the probe log. Weak pointers tell whether the old components were really
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "probe.h"

namespace cs::testing {
namespace {

constexpr const char* kOne = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Panel", "children": [{"name": "Label", "text": {"text": "hi"}}]},
    {"name": "A", "components": [{"type": "Probe"}]}]}]})";
constexpr const char* kTwo = R"({"objects": [{"name": "X", "components": [{"type": "Probe"}]}]})";

class SceneLoadTest : public EngineTest {
 protected:
  SceneLoadTest() {
    app.engine().AddSceneText("one", kOne);
    app.engine().AddSceneText("two", kTwo);
  }
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheNextFrameWithFreshComponents) {
  app.engine().LoadScene("one");
  app.Frames(1);
  EXPECT_EQ(app.engine().activeSceneName(), "one");
  std::weak_ptr<Component> first = ProbeAt("Canvas/A").weak_from_this();

  // Requested during an Update: the rest of that frame still runs on the old scene.
  ProbeAt("Canvas/A").onUpdate = [](Probe& self) {
    // The request is made in frame 2 only. The call scheduled with no delay still runs in that
    // frame, after Update, which gives "2:A.Reveal" before any entry from X.
    if (self.engine().frameCount() == 2) {
      self.engine().LoadScene("two");
      self.Schedule("Reveal", 0);
    }
  };
  Probe::Log().clear();
  app.Frames(1);
  EXPECT_EQ(app.engine().activeSceneName(), "one");
  EXPECT_NE(app.engine().FindPath("Canvas/A"), nullptr);
  app.Frames(2);
  EXPECT_EQ(app.engine().activeSceneName(), "two");
  EXPECT_EQ(app.engine().FindPath("Canvas/A"), nullptr);
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(Probe::Log(), (Lines{"2:A.Update", "2:A.Reveal", "3:X.Awake", "3:X.Start", "3:X.Update",
                                 "4:X.Update"}));

  // Loading the same scene again builds new components.
  app.engine().LoadScene("two");
  // The old X is still alive here because the load is only pending; the next frame destroys it and
  // builds another.
  std::weak_ptr<Component> x = ProbeAt("X").weak_from_this();
  app.Frames(1);
  EXPECT_TRUE(x.expired());
  EXPECT_EQ(Probe::Log().back(), "5:X.Update");
  EXPECT_EQ(app.Count(TraceKind::Call, R"(scene.load "two")"), 2u);
}

TEST_F(SceneLoadTest, AReadSceneIsTheSceneThatLoads) {
  // Read and validated once: a later change to the text does not reach the load.
  BuiltScene one = app.engine().ReadScene("one");
  // From here on the name "one" stands for the text of "two", so finding the Label below proves
  // that the scene already read was used.
  app.engine().AddSceneText("one", kTwo);
  EXPECT_TRUE(Probe::Log().empty()) << "no hook runs while a scene is read";
  app.engine().LoadScene("one", std::move(one));
  app.Frames(1);
  EXPECT_EQ(app.engine().activeSceneName(), "one");
  EXPECT_NE(app.engine().FindPath("Canvas/Panel/Label"), nullptr);
  EXPECT_EQ(Probe::Log(), (Lines{"1:A.Awake", "1:A.Start", "1:A.Update"}));
  EXPECT_EQ(app.Count(TraceKind::Call, R"(scene.load "one")"), 1u);

  // The last request wins, whether read before or not.
  app.engine().LoadScene("one", app.engine().ReadScene("two"));
  app.engine().LoadScene("two");
  app.Frames(1);
  EXPECT_NE(app.engine().FindPath("X"), nullptr);
  app.engine().LoadScene("two");
  // The name and the content come from different places: the active name is the one given to
  // LoadScene, while the objects are those of the scene passed with it.
  app.engine().LoadScene("one", app.engine().ReadScene("two"));
  app.Frames(1);
  EXPECT_EQ(app.engine().activeSceneName(), "one");
  EXPECT_NE(app.engine().FindPath("X"), nullptr);
  // Reading reports a bad name by throwing, so the caller has to handle it.
  EXPECT_THROW(static_cast<void>(app.engine().ReadScene("../one")), ReadError);
}

TEST_F(SceneLoadTest, PersistentObjectsSurviveLoads) {
  GameObject& keeper = app.engine().CreatePersistentObject("Keeper");
  keeper.AddChild("Inbox");
  app.engine().LoadScene("one");
  app.Frames(1);
  app.engine().LoadScene("two");
  app.Frames(1);
  // The same address after two loads shows that the object was kept and not rebuilt. It is found
  // like a scene object but is not among the scene's roots.
  EXPECT_EQ(app.engine().Find("Keeper"), &keeper);
  EXPECT_EQ(app.engine().FindPath("Keeper/Inbox"), keeper.FindChild("Inbox"));
  EXPECT_TRUE(keeper.persistent);
  ASSERT_EQ(app.engine().sceneRoots().size(), 1u);
  EXPECT_EQ(app.engine().sceneRoots()[0]->name(), "X");
}

TEST_F(SceneLoadTest, FindByNameAndPath) {
  // The persistent Label is made before the scene's, so the result below can't come from the order
  // of creation.
  app.engine().CreatePersistentObject("Label");
  app.engine().LoadScene("one");
  app.Frames(1);
  Engine& engine = app.engine();
  GameObject* label = engine.FindPath("Canvas/Panel/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Path(), "Canvas/Panel/Label");
  EXPECT_EQ(engine.Find("Label"), label) << "scene objects come before persistent ones";
  EXPECT_EQ(engine.Find("Panel"), engine.FindPath("Canvas/Panel"));
  EXPECT_EQ(engine.Find("Nobody"), nullptr);
  // A path has to start at a root and name every step: "Panel" fails here although Find gets it by
  // name alone.
  for (const char* missing : {"Panel", "Canvas/Label", "Canvas/Panel/Label/More", "", "Canvas/"}) {
    EXPECT_EQ(engine.FindPath(missing), nullptr) << missing;
  }
}

}  // namespace
}  // namespace cs::testing
