/*
 * Checks how the engine refuses broken scenes: a bad scene must give exactly one error naming the
 * file, the JSON location and the problem, while the scene already running goes on. Scene() builds
 * a valid scene with slots for text, and many of the table's cases put a single mistake into one
 * slot, with the expected message beside it. A first test proves that the scene loads without a
 * mistake, so an error in those cases comes from the mistake itself. The last two tests cover an
 * absent file and the exception that carries the location.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe.h"

namespace cs::testing {
namespace {

// A scene with every part the cases below break.
std::string Scene(const std::string& probeFields, const std::string& button,
                  const std::string& extra = "") {
  // Error locations count from zero, so Canvas is /objects/0, Label is /objects/0/children/0, A is
  // /objects/0/children/1 and Go is /objects/1; moving an object here changes the expected
  // messages. The extra text lands just before A's "components" key, so unless it is empty it must
  // end with a comma. The other two arguments are the whole content of their braces or brackets
  // and need none.
  return R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Label", "text": {"text": "hi"}},
    {"name": "A", )" +
         extra + R"("components": [{"type": "Probe", "fields": {)" + probeFields + R"(}}]}]},
  {"name": "Go", "button": {"onClick": [)" +
         button + R"(]}}]})";
}

// A valid onClick entry: Ping takes no argument and A carries the Probe. Cases that break some
// other part pass it so that the button adds no error of its own.
const std::string kPing = R"({"call": "Probe.Ping", "target": "Canvas/A"})";

struct BadScene {
  // The generator at the end of the table turns this into the last part of the test's name, so it
  // must be unique and hold only letters, digits or underscores, as GoogleTest demands.
  const char* name;
  std::string text;
  std::string message;  // the error after `scene "bad" not loaded: bad.json: `
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BadScene. Without it a failing case would print the struct as raw bytes.
void PrintTo(const BadScene& scene, std::ostream* out) {
  *out << scene.name;
}

// The TEST_F tests share this fixture but run without a parameter, so they must not call GetParam.
class SceneValidationTest : public EngineTest, public ::testing::WithParamInterface<BadScene> {};

TEST_F(SceneValidationTest, TheFixtureSceneIsValid) {
  // Fills the fields with values of different kinds, a null clip among them, and gives the button
  // a call without an argument, a call with one and an activation.
  app.LoadScene("good", Scene(R"("target": "Canvas/Label", "label": "Canvas/Label",
      "tag": "t", "number": 2, "count": -3, "touch": false, "scale": [1, 2, 3],
      "tint": [0, 0.5, 1, 1], "clip": null)",
                              kPing + R"(, {"call": "Probe.Say", "target": "Canvas/A", "arg": "x"},
                               {"activate": "Canvas/Label"})"));
  app.Frames(1);
  // The streamed part is evaluated only when the check fails, and then the list has a first
  // element to index.
  EXPECT_TRUE(Errors().empty()) << Errors()[0];
  Probe& a = ProbeAt("Canvas/A");
  // Comparing addresses shows that the path was resolved to the scene's own object and not to a
  // copy.
  EXPECT_EQ(&a.target.Object(), &app.Object("Canvas/Label"));
  EXPECT_EQ(a.label->text, "hi");
  EXPECT_EQ(a.count, -3);
  EXPECT_EQ(a.scale, (Vec3{1, 2, 3}));
  // Exact comparison works because 0, 0.5 and 1 have exact float representations.
  EXPECT_EQ(a.tint, (Rgba{0, 0.5f, 1, 1}));
}

TEST_P(SceneValidationTest, ABadSceneIsReportedAndTheCurrentSceneRuns) {
  // The good scene must be running before the bad one is asked for; otherwise there would be
  // nothing to keep.
  app.LoadScene("good", Scene("", kPing));
  app.Frames(1);
  app.LoadScene("bad", GetParam().text);
  app.Frames(1);
  // Stops the test here if the count is wrong, since the next line indexes the list.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "scene \"bad\" not loaded: bad.json: " + GetParam().message);
  EXPECT_EQ(app.engine().activeSceneName(), "good");
  // The entry comes from the second frame, so A was still updated after the failed load. Many of
  // the bad scenes have an A as well, which is why the length of the log is checked too.
  EXPECT_EQ(Probe::Log().back(), "2:A.Update");
  EXPECT_EQ(Probe::Log().size(), 4u) << "no hook of the bad scene ran";
}

// The malformed case has a trailing comma: in its second line the comma stands in column 15, and
// the parser stops at the closing brace in column 16. The range cases lie just past their limits
// or far beyond them: 3000000000 exceeds 2147483647, and 1e39 and -3.5e38 fit a double but exceed
// the largest float, about 3.4e38. Locations go down to a list element where the control's own
// reader reports it, as in image/color/3, but stop at the field's name for a Probe field such as
// tint.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneValidationTest,
    ::testing::Values(
        BadScene{"MalformedJson", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
                 "line 2, column 16: malformed JSON"},
        BadScene{"NotAnObject", "[]", "/: a scene must be a JSON object"},
        BadScene{"UnknownTopKey", R"({"objects": [], "camera": 1})",
                 "/camera: unknown key \"camera\""},
        BadScene{"UnknownObjectKey", Scene("", kPing, R"("colour": 1, )"),
                 "/objects/0/children/1/colour: unknown key \"colour\""},
        BadScene{"NamelessObject", R"({"objects": [{"active": true}]})",
                 "/objects/0: an object needs a 'name' text"},
        BadScene{"EmptyObjectName", R"({"objects": [{"name": "A", "children": [{"name": ""}]}]})",
                 "/objects/0/children/0/name: an object name must be non-empty and hold no '/'"},
        BadScene{"SlashInObjectName", R"({"objects": [{"name": "Canvas/Panel"}]})",
                 "/objects/0/name: an object name must be non-empty and hold no '/'"},
        BadScene{"UnknownComponentType",
                 R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "/objects/0/components/0/type: unknown component type \"Nope\""},
        BadScene{"UnknownField", Scene(R"("nope": 1)", kPing),
                 "/objects/0/children/1/components/0/fields/nope: Probe has no public field "
                 "\"nope\""},
        BadScene{"WrongValueType", Scene(R"("number": "two")", kPing),
                 "/objects/0/children/1/components/0/fields/number: expected a number"},
        BadScene{"WrongVectorSize", Scene(R"("scale": [1, 2])", kPing),
                 "/objects/0/children/1/components/0/fields/scale: expected three numbers [x, "
                 "y, z]"},
        BadScene{"IntegerOutOfRange", Scene(R"("count": 3000000000)", kPing),
                 "/objects/0/children/1/components/0/fields/count: integer out of the 32-bit "
                 "range"},
        BadScene{"FloatBeyondRange", Scene(R"("number": 1e39)", kPing),
                 "/objects/0/children/1/components/0/fields/number: the number 1e+39 is beyond "
                 "the range of a float"},
        BadScene{"VectorBeyondRange", Scene(R"("scale": [1, -3.5e38, 1])", kPing),
                 "/objects/0/children/1/components/0/fields/scale: the number -3.5e+38 is "
                 "beyond the range of a float"},
        BadScene{"ColourFieldOutOfRange", Scene(R"("tint": [0, 0, 5, 1])", kPing),
                 "/objects/0/children/1/components/0/fields/tint: a colour channel is from 0 to "
                 "1, not 5"},
        BadScene{"ColourFieldNegative", Scene(R"("tint": [0, -0.01, 1, 1])", kPing),
                 "/objects/0/children/1/components/0/fields/tint: a colour channel is from 0 to "
                 "1, not -0.01"},
        BadScene{"ControlFloatBeyondRange", Scene("", kPing, R"("scale": [1e39, 1, 1], )"),
                 "/objects/0/children/1/scale/0: the number 1e+39 is beyond the range of a "
                 "float"},
        BadScene{"ControlFontBeyondRange", Scene("", kPing, R"("text": {"fontSize": -1e300}, )"),
                 "/objects/0/children/1/text/fontSize: the number -1e+300 is beyond the range of "
                 "a float"},
        BadScene{"ImageColourOutOfRange",
                 Scene("", kPing, R"("image": {"color": [1, 1, 1, 1.5]}, )"),
                 "/objects/0/children/1/image/color/3: a colour channel is from 0 to 1, not 1.5"},
        BadScene{"FitterAlignedOutsideTheParent",
                 Scene("", kPing, R"("aspectRatioFitter": {"alignY": 1.5}, )"),
                 "/objects/0/children/1/aspectRatioFitter/alignY: alignY must be a number from 0 "
                 "to 1"},
        BadScene{"BadControlValue", Scene("", kPing, R"("text": {"text": 5}, )"),
                 "/objects/0/children/1/text/text: expected a text"},
        BadScene{"UnknownLandscapeKey",
                 Scene("", kPing, R"("rect": {"landscape": {"anchor": [0, 0]}}, )"),
                 "/objects/0/children/1/rect/landscape/anchor: unknown key \"anchor\""},
        BadScene{"BadLandscapeValue",
                 Scene("", kPing, R"("rect": {"landscape": {"offsetMin": [1]}}, )"),
                 "/objects/0/children/1/rect/landscape/offsetMin: expected a list of 2 numbers"},
        BadScene{"ReferenceToMissingObject", Scene(R"("target": "Canvas/Ghost")", kPing),
                 "/objects/0/children/1/components/0/fields/target: no object at path "
                 "\"Canvas/Ghost\""},
        BadScene{"ControlMissingOnReferencedObject", Scene(R"("label": "Canvas/A")", kPing),
                 "/objects/0/children/1/components/0/fields/label: object \"Canvas/A\" has no "
                 "text control"},
        BadScene{"ButtonToUnknownOperation",
                 Scene("", R"({"call": "Probe.Nope", "target": "Canvas/A"})"),
                 "/objects/1/button/onClick/0/call: Probe has no public operation \"Nope\""},
        BadScene{"ButtonToMissingObject",
                 Scene("", R"({"call": "Probe.Ping", "target": "Canvas/B"})"),
                 "/objects/1/button/onClick/0: no object at path \"Canvas/B\""},
        BadScene{"ButtonToObjectWithoutTheComponent",
                 Scene("", R"({"call": "Probe.Ping", "target": "Canvas/Label"})"),
                 "/objects/1/button/onClick/0/target: object \"Canvas/Label\" carries no Probe"},
        BadScene{"ArgumentMissing", Scene("", R"({"call": "Probe.Say", "target": "Canvas/A"})"),
                 "/objects/1/button/onClick/0: Probe.Say needs a text 'arg'"},
        BadScene{"ArgumentNotTaken",
                 Scene("", R"({"call": "Probe.Ping", "target": "Canvas/A", "arg": "x"})"),
                 "/objects/1/button/onClick/0: Probe.Ping takes no 'arg'"},
        BadScene{"UnknownAudioClipOnSource",
                 Scene("", kPing, R"("audioSource": {"clip": "no-such-sound"}, )"),
                 "/objects/0/children/1/audioSource/clip: no audio clip named \"no-such-sound\""},
        BadScene{"UnknownAudioClipInField", Scene(R"("clip": "no-such-sound")", kPing),
                 "/objects/0/children/1/components/0/fields/clip: no audio clip named "
                 "\"no-such-sound\""}),
    [](const ::testing::TestParamInfo<BadScene>& info) { return std::string(info.param.name); });

// No text is added under this name, so the engine has to look in the scene directory, and the
// error shows the path it built from the directory, the name and ".json".
TEST_F(SceneValidationTest, AMissingSceneFileIsReported) {
  app.engine().SetSceneDirectory("/nonexistent");
  app.LoadAppScene("absent");
  app.Frames(1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0],
            "scene \"absent\" not loaded: /nonexistent/absent.json: no such scene file");
}

// Calls ReadScene directly, so the exception reaches the test instead of becoming a line in the
// error trace.
TEST_F(SceneValidationTest, AFieldsErrorCarriesTheFileAndTheLocationItStandsAt) {
  app.engine().AddSceneText("bad", Scene(R"("number": "two")", kPing));
  try {
    static_cast<void>(app.engine().ReadScene("bad"));
    // Without this the test would pass when nothing is thrown at all.
    FAIL() << "the scene was read";
  } catch (const ReadError& error) {
    // The places run from the outermost inwards, the file first and then the location in its JSON.
    // The reported message joins them and the problem with ": ".
    EXPECT_EQ(error.places(), (std::vector<std::string>{
                                  "bad.json", "/objects/0/children/1/components/0/fields/number"}));
    EXPECT_EQ(error.problem(), "expected a number");
  }
}

}  // namespace
}  // namespace cs::testing
