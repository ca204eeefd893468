// What marks an object changed for the screen: every way of changing what it shows, which
// marks its parents as holding a changed object and leaves its siblings alone.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/ref.h"
#include "support/test_engine.h"

namespace cs {
namespace {

// A root holding a panel with a leaf, and the panel's sibling; none of them marked.
struct Tree {
  Tree() {
    app.LoadScene("s", R"({"objects": [{"name": "Root", "children": [
        {"name": "Panel", "children": [{"name": "Leaf", "rect": {}, "text": {"text": "old"}}]},
        {"name": "Sibling"}]}]})");
    app.Frames(1);
    for (const char* path : {"Root", "Root/Panel", "Root/Panel/Leaf", "Root/Sibling"}) {
      app.Object(path).MarkDrawn();
    }
  }
  testing::TestEngine app;
};

TEST(ChangeMarks, EveryChangeMarksTheObjectAndItsParentsOnly) {
  const struct {
    const char* what;
    std::function<GameObject&(GameObject&)> change;  // of Leaf; the object it changes
  } cases[] = {
      {"its rectangle",
       [](GameObject& o) -> GameObject& {
         o.rect().localScale.x = 2;
         return o;
       }},
      {"a control",
       [](GameObject& o) -> GameObject& {
         o.Get<Text>()->text = "new";
         return o;
       }},
      {"a control through a reference",
       [](GameObject& o) -> GameObject& {
         Ref<Text> text;  // as the registry sets a component's field, without marking
         text.Set(const_cast<Text*>(std::as_const(o).Get<Text>()), &o);
         text->text = "new";
         return o;
       }},
      {"its style",
       [](GameObject& o) -> GameObject& {
         o.SetStyle("big");
         return o;
       }},
      {"a style class",
       [](GameObject& o) -> GameObject& {
         o.SetStyleClass("off", true);
         return o;
       }},
      {"its flag",
       [](GameObject& o) -> GameObject& {
         o.SetActive(false);
         return o;
       }},
      {"a new child", [](GameObject& o) -> GameObject& { return o.AddChild("New"); }},
  };
  for (const auto& c : cases) {
    Tree tree;
    GameObject& sibling = tree.app.Object("Root/Sibling");
    const GameObject& changed = c.change(tree.app.Object("Root/Panel/Leaf"));
    EXPECT_TRUE(changed.changed()) << c.what;
    for (const GameObject* up = changed.parent(); up != nullptr; up = up->parent()) {
      EXPECT_TRUE(up->holdsChanged() && !up->changed()) << c.what << ": " << up->name();
    }
    EXPECT_FALSE(sibling.changed() || sibling.holdsChanged()) << c.what;
  }
}

TEST(ChangeMarks, ReadingAnObjectMarksNothing) {
  Tree tree;
  const GameObject& leaf = tree.app.Object("Root/Panel/Leaf");
  EXPECT_EQ(leaf.Get<Text>()->text, "old");
  EXPECT_EQ(leaf.rect().localScale.x, 1);
  EXPECT_EQ(leaf.style(), "");
  EXPECT_FALSE(leaf.changed() || leaf.parent()->holdsChanged());
}

}  // namespace
}  // namespace cs
