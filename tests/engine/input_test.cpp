// The engine's input controls: a text field, a choice and a file picker, as scene data, and
// what the user's input does to them.
#include <gtest/gtest.h>

#include <utility>

#include "engine/scene_loader.h"
#include "support/test_engine.h"

namespace cs {
namespace {

using testing::TestEngine;

// Name has a maximum length and Note has none, to compare cut and uncut text. Plain has no control
// at all and serves as the target for input that must be refused.
const char* kInputs = R"({"objects": [
  {"name": "Name", "textField": {"label": "Name", "text": "Ann", "maxLength": 3}},
  {"name": "Note", "textField": {"label": "Note", "lines": 3}},
  {"name": "Pick", "choice": {"label": "Pick", "options": ["a", "b", "c"], "selected": 1}},
  {"name": "Photo", "filePicker": {"label": "Photo", "accept": "image"}},
  {"name": "Plain"}
]})";

// Runs one frame because a scene load waits for it, then clears the trace, so that a test finds
// just the lines caused by its own input.
struct InputHarness {
  InputHarness() {
    app.LoadScene("inputs", kInputs);
    app.Frames(1);
    app.ClearTrace();
  }
  GameObject& at(const char* path) { return app.Object(path); }
  TestEngine app;
};

TEST(Input, ControlsComeFromTheSceneFile) {
  InputHarness h;
  EXPECT_EQ(h.at("Name").Get<TextField>()->value, "Ann");
  EXPECT_EQ(h.at("Name").Get<TextField>()->maxLength, 3);
  EXPECT_EQ(h.at("Name").Get<TextField>()->lines, 1) << "one line unless the scene says more";
  EXPECT_EQ(h.at("Note").Get<TextField>()->lines, 3);
  EXPECT_EQ(h.at("Pick").Get<Choice>()->options, (std::vector<std::string>{"a", "b", "c"}));
  // The index counts from zero, so 1 selects "b".
  EXPECT_EQ(h.at("Pick").Get<Choice>()->selected, 1);
  EXPECT_EQ(h.at("Photo").Get<FilePicker>()->accept, FilePicker::Accept::Image);
}

TEST(Input, TypedTextIsCutToTheMaximumInCharactersAndTraced) {
  InputHarness h;
  // The maximum of 3 counts characters, not bytes: "Zoë" takes four bytes in UTF-8, and a cut
  // after three bytes would split the last letter.
  h.app.engine().TypeText(h.at("Name"), "Zoë Smith");
  EXPECT_EQ(h.at("Name").Get<TextField>()->value, "Zoë");
  // Clearing the field is input like any other: it is stored and gets its own trace line.
  h.app.engine().TypeText(h.at("Name"), "");
  EXPECT_EQ(h.at("Name").Get<TextField>()->value, "");
  EXPECT_EQ(h.app.Lines(), (std::vector<std::string>{"event input.text \"Name\" \"Zoë\"",
                                                     "event input.text \"Name\" \"\""}));
}

TEST(Input, TypedTextWithoutAMaximumIsKeptWhole) {
  InputHarness h;
  // 300 times "Zoë " makes 1200 characters in 1500 bytes, long enough to show up a hidden limit on
  // either.
  std::string text;
  for (int i = 0; i < 300; ++i) text += "Zoë ";
  h.app.engine().TypeText(h.at("Note"), text);
  EXPECT_EQ(h.at("Note").Get<TextField>()->value, text);
}

TEST(Input, AChoiceTakesOnlyItsOwnOptions) {
  InputHarness h;
  // With three options the valid indexes are 0 to 2, so these are the nearest ones outside on each
  // side. Both are refused with an error, and the selection from the scene file stays.
  for (int index : {-1, 3}) h.app.engine().Choose(h.at("Pick"), index);
  EXPECT_EQ(h.at("Pick").Get<Choice>()->selected, 1);
  EXPECT_EQ(h.app.Texts(TraceKind::Error),
            (std::vector<std::string>{"'Pick' has no option -1", "'Pick' has no option 3"}));
  h.app.engine().Choose(h.at("Pick"), 2);
  EXPECT_EQ(h.at("Pick").Get<Choice>()->selected, 2);
  // A single line proves that the two refused choices left no event in the trace.
  EXPECT_EQ(h.app.Texts(TraceKind::Event), std::vector<std::string>{"input.choice \"Pick\" 2"});
}

TEST(Input, EveryPickKeepsItsAnswerAndIsAChange) {
  InputHarness h;
  // Refers to the control itself, not to a copy, so the subscriber below reads whatever is stored
  // at the moment it is called.
  const FilePicker& picker = *std::as_const(h.at("Photo")).Get<FilePicker>();
  std::vector<std::string> seen;  // the pick each change found
  // Seeing each new file name here proves that the pick is stored before subscribers hear of it.
  // Code that reacts to entered can therefore read the control directly.
  h.app.engine().entered.Subscribe(
      [&](const GameObject*) { seen.push_back(picker.picked.fileName); });
  h.app.engine().PickFile(h.at("Photo"), PickedFile{"a.png", "media-1", 10, 20, ""});
  // A failed pick replaces the earlier one completely, keeps its error text and is announced like
  // a successful one. A subscriber has to look at the error before using the file.
  h.app.engine().PickFile(h.at("Photo"), PickedFile{"b.txt", "", 0, 0, "not a picture"});
  EXPECT_EQ(seen, (std::vector<std::string>{"a.png", "b.txt"}));
  EXPECT_EQ(picker.picked.fileName, "b.txt");
  EXPECT_EQ(picker.picked.error, "not a picture");
  EXPECT_EQ(h.app.Texts(TraceKind::Event),
            (std::vector<std::string>{"input.file \"Photo\" \"a.png\" \"media-1\" \"\"",
                                      "input.file \"Photo\" \"b.txt\" \"\" \"not a picture\""}));
}

TEST(Input, OnlyInputTheControlTakesIsAChangeAndTheAppsOwnWritesAreNot) {
  InputHarness h;
  std::vector<std::string> changes;  // the objects entered, in order
  h.app.engine().entered.Subscribe(
      [&](const GameObject* object) { changes.push_back(object->name()); });
  // Written straight to the field, this passes by TypeText: no subscriber is told, and the length
  // limit of 3 is not applied.
  h.at("Name").Get<TextField>()->value = "set by the app";
  h.at("Pick").Get<Choice>()->selected = 0;
  // Input that is refused, here an index past the last option and then text for an object without
  // a field, must not reach the subscribers either.
  h.app.engine().Choose(h.at("Pick"), 3);
  h.app.engine().TypeText(h.at("Plain"), "x");
  EXPECT_EQ(changes, std::vector<std::string>{});
  // From here on each call is accepted, so the list of changes gets one name per call, in call
  // order.
  h.app.engine().TypeText(h.at("Name"), "Bo");
  h.app.engine().Choose(h.at("Pick"), 2);
  h.app.engine().PickFile(h.at("Photo"), PickedFile{"a.png", "media-1", 10, 20, ""});
  EXPECT_EQ(changes, (std::vector<std::string>{"Name", "Pick", "Photo"}));
}

TEST(Input, InputToAnObjectWithoutThatControlIsAnError) {
  InputHarness h;
  h.app.engine().TypeText(h.at("Plain"), "x");
  h.app.engine().Choose(h.at("Plain"), 0);
  h.app.engine().PickFile(h.at("Plain"), PickedFile{});
  EXPECT_EQ(h.app.Texts(TraceKind::Error),
            (std::vector<std::string>{"'Plain' has no text field", "'Plain' has no choice",
                                      "'Plain' has no file picker"}));
  // Refused input is traced as an error alone, so a trace never shows an event for something that
  // did not happen.
  EXPECT_TRUE(h.app.Texts(TraceKind::Event).empty());
}

// Each case puts one faulty control into an otherwise valid object. The expected text starts with
// the path to the faulty value, such as /objects/0/choice/options/0 for the first option of the
// first object, so an author can find the place in the file.
TEST(Input, BadControlsInASceneFileAreClearErrors) {
  const struct {
    const char* object;
    const char* error;
  } cases[] = {
      {R"("choice": {"label": "x"})", "/objects/0/choice/options: a choice needs a non-empty list"},
      {R"("choice": {"options": []})",
       "/objects/0/choice/options: a choice needs a non-empty list"},
      {R"("choice": {"options": ["a"], "selected": 1})",
       "/objects/0/choice/selected: expected the index of one of the options"},
      {R"("choice": {"options": [1]})", "/objects/0/choice/options/0: expected a text"},
      {R"("textField": {"maxLength": -1})",
       "/objects/0/textField/maxLength: expected a whole number"},
      {R"("textField": {"lines": 0})",
       "/objects/0/textField/lines: expected a whole number from 1 to 10"},
      {R"("textField": {"value": "x"})", "/objects/0/textField/value"},
      {R"("filePicker": {"accept": "audio"})",
       "/objects/0/filePicker/accept: accept must be 'image', 'video' or 'sound'"},
  };
  for (const auto& c : cases) {
    // A new engine for each case, so that nothing from one refused scene can affect the next.
    TestEngine app;
    const std::string scene = std::string(R"({"objects": [{"name": "X", )") + c.object + "}]}";
    try {
      BuildScene(app.engine(), "bad.json", scene);
      // Reached only if the scene was built without an exception, which would otherwise let a bad
      // control pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.object;
    } catch (const ReadError& error) {
      // Looks for the expected text anywhere in the message, so the cases need not repeat what
      // surrounds it; the case with the key "value" checks just the path.
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos)
          << error.what() << "\n  expected: " << c.error;
    }
  }
}

}  // namespace
}  // namespace cs
