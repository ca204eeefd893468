/*
 * Runs scenario text through a real player on a temporary folder of small scenes and checks what
 * it did. Results are read in two ways: from the trace kept by the fixture's sink, filtered by
 * kind, and directly from the engine, its services and the headless backend. Each test gets a
 * fresh player, but Play calls within a test build on one another, so many tests first load a
 * scene and run a frame to make it active. Failing commands are compared by their full message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario_fixture.h"

namespace cs::testing {
namespace {

using Lines = std::vector<std::string>;

// run rounds up to whole frames of the current dt: 1 s at 0.25 takes exactly 4.
TEST_F(ScenarioTest, RunAdvancesByAtLeastTheSeconds) {
  ASSERT_EQ(Play("scenes " + (dir / "scenes").string() + "\nload menu\ndt 0.25\nrun 1"), "");
  EXPECT_EQ(player->engine().frameCount(), 4u);
  EXPECT_DOUBLE_EQ(player->engine().time(), 1.0);
  // 0.1 s still costs a full frame of 0.25, taking time to 1.25, while 0 s costs none, so the
  // count goes from 4 to 5.
  ASSERT_EQ(Play("run 0.1\nrun 0"), "");
  EXPECT_EQ(player->engine().frameCount(), 5u);
  ASSERT_EQ(Play("dt 0.3\nrun 1"), "");
  EXPECT_EQ(player->engine().frameCount(), 9u);  // 1.25 + 4 * 0.3 >= 2.25
  EXPECT_EQ(player->engine().activeSceneName(), "menu");
}

// No frame runs between the click and the dump after it, so the panel's change to active shows
// that a click acts within its own command. The same holds for the greeting.
TEST_F(ScenarioTest, DumpPrintsTheObjectState) {
  ASSERT_EQ(Play(R"(load menu
frames 1
dump "Canvas/My Label"
dump Canvas/Panel
click Canvas/Go
dump Canvas/Panel
call Canvas/Host Greeter.Greet "Ann Lee"
dump "Canvas/My Label"
)"),
            "");
  // Text, colour and aspect appear just for an object that has them, which is why the panel's
  // lines end at its rotation.
  EXPECT_EQ(TraceTexts(TraceKind::State),
            (Lines{R"("Canvas/My Label" active=true text="hi" scale=1,2,1 rotation=0,0,-90 )"
                   R"(color=1,0.5,0,1 aspect=1.5)",
                   R"("Canvas/Panel" active=false scale=1,1,1 rotation=0,0,0)",
                   R"("Canvas/Panel" active=true scale=1,1,1 rotation=0,0,0)",
                   R"("Canvas/My Label" active=true text="Hello, Ann Lee" scale=1,2,1 )"
                   R"(rotation=0,0,-90 color=1,0.5,0,1 aspect=1.5)"}));
  EXPECT_EQ(TraceTexts(TraceKind::Call),
            (Lines{R"(scene.load "menu")", R"(object.activate "Canvas/Panel")"}));
}

// Three commands give two events, because setting the value it already has is not reported. The
// words are matched exactly, case included.
TEST_F(ScenarioTest, ReducedMotionIsTheDevicesSettingOnOrOff) {
  ASSERT_EQ(Play("reduced-motion on\nreduced-motion on\nreduced-motion off"), "");
  EXPECT_EQ(TraceTexts(TraceKind::Event),
            (Lines{R"(device.reducedMotion "on")", R"(device.reducedMotion "off")"}));
  for (const char* word : {"maybe", "ON", "1"}) {
    EXPECT_EQ(Play(std::string("reduced-motion ") + word),
              "t.scn:1: expected \"reduced-motion on|off\"")
        << word;
  }
}

// Loose has no rectangle of its own, so this also covers a child laid out below such an object:
// Inner fills the screen, less its offset of 10.
TEST_F(ScenarioTest, DumpReportsTheRectangleOnTheScriptedScreen) {
  Write("scenes/boxes.json", R"({"objects": [{"name": "Canvas", "rect": {}, "children": [
    {"name": "Third", "rect": {"anchorMin": [0.3333, 0], "anchorMax": [0.6667, 0.5]}},
    {"name": "Loose", "children": [{"name": "Inner", "rect": {"offsetMin": [10, 10]}}]}]}]})");
  // The sizes follow from the anchors. On the first screen Third starts at 0.3333 * 1080 = 359.964
  // and is 0.3334 * 1080 = 360.072 wide, printed as 359.96 and 360.07. On 300 by 200 that becomes
  // 99.99 and 100.02, with no frame needed after the screen command.
  ASSERT_EQ(Play(R"(load boxes
frames 1
dump Canvas/Third
dump Canvas/Loose
dump Canvas/Loose/Inner
screen 300 200
dump Canvas/Third
)"),
            "");
  // Values are rounded to a hundredth; an object without a rectangle has none to report.
  EXPECT_EQ(
      TraceTexts(TraceKind::State),
      (Lines{R"("Canvas/Third" active=true scale=1,1,1 rotation=0,0,0 rect=359.96,0,360.07,960)",
             R"("Canvas/Loose" active=true scale=1,1,1 rotation=0,0,0)",
             R"("Canvas/Loose/Inner" active=true scale=1,1,1 rotation=0,0,0 rect=10,10,1070,1910)",
             R"("Canvas/Third" active=true scale=1,1,1 rotation=0,0,0 rect=99.99,0,100.02,100)"}));
}

// A path with no object is dumped as missing and does not stop the scenario, unlike click, which
// fails on one.
TEST_F(ScenarioTest, DumpPrintsFieldsInDeclarationOrderAndPrivateStateOnRequest) {
  ASSERT_EQ(Play(R"(load menu
frames 1
set Canvas/Host Greeter.volume 0.25
call Canvas/Host Greeter.Greet "Ann"
dump Canvas/Host
dump Canvas/Host private
dump Canvas/Gone
deactivate Canvas/Go
dump Canvas/Go
)"),
            "");
  // The order is that of Greeter::Register. The password is masked because it is marked Secret
  // there, and asking for private state adds greeted without unmasking it.
  const std::string fields =
      R"(Greeter.label="Canvas/My Label" Greeter.target=null Greeter.greeting="Hello" )"
      R"(Greeter.volume=0.25 Greeter.tint=[0,0,0,0] Greeter.password=(hidden))";
  EXPECT_EQ(TraceTexts(TraceKind::State),
            (Lines{R"("Canvas/Host" active=true scale=1,1,1 rotation=0,0,0 )" + fields,
                   R"("Canvas/Host" active=true scale=1,1,1 rotation=0,0,0 )" + fields +
                       " Greeter.greeted=1",
                   R"("Canvas/Gone" missing)",
                   R"("Canvas/Go" active=false scale=1,1,1 rotation=0,0,0 role=button name="")"}));
  // Searches entries of every kind, not just the dumps, so the secret cannot slip out through a
  // call or event line either.
  for (const TraceEntry& e : sink.entries) {
    EXPECT_EQ(e.text.find("swordfish"), std::string::npos) << e.text;
  }
  EXPECT_EQ(Play("dump Canvas/Host secrets"), "t.scn:1: expected \"dump PATH [private]\"");
}

// The argument is unescaped when the scenario is read and escaped again by the dump, so the label
// really holds plain quotes and one backslash in between.
TEST_F(ScenarioTest, DumpEscapesQuotesAndBackslashesInTexts) {
  ASSERT_EQ(Play(R"(load menu
frames 1
call Canvas/Host Greeter.Greet "\"Ann\" \\ Lee"
dump "Canvas/My Label"
)"),
            "");
  const std::vector<std::string> states = TraceTexts(TraceKind::State);
  ASSERT_EQ(states.size(), 1u);
  // Cut before the scale so that the comparison covers the text alone.
  EXPECT_EQ(states[0].substr(0, states[0].find(" scale=")),
            R"("Canvas/My Label" active=true text="Hello, \"Ann\" \\ Lee")");
}

// The four values cover a string, a number, a colour array and an object path, each written as it
// would be in a scene file.
TEST_F(ScenarioTest, SetWritesAPublicFieldInSceneSyntax) {
  ASSERT_EQ(Play(R"(load menu
frames 1
set Canvas/Host Greeter.greeting "Good day"
set Canvas/Host Greeter.volume 0.25
set Canvas/Host Greeter.tint [0, 1, 0, 1]
set Canvas/Host Greeter.target "Canvas/Panel"
call Canvas/Host Greeter.Greet ""
)"),
            "");
  // The cast is unchecked and relies on the component being registered under this name with this
  // type.
  auto& greeter =
      static_cast<Greeter&>(*player->engine().FindPath("Canvas/Host")->FindComponent("Greeter"));
  EXPECT_EQ(greeter.volume, 0.25f);
  EXPECT_EQ(greeter.tint, (Rgba{0, 1, 0, 1}));
  // Compares addresses: the path must have resolved to the panel itself, not to a copy or a name.
  EXPECT_EQ(&greeter.target.Object(), player->engine().FindPath("Canvas/Panel"));
  // The label shows that the operation used the new greeting, and that an empty argument is
  // accepted; leaving the argument out is an error.
  EXPECT_EQ(player->engine().FindPath("Canvas/My Label")->Get<Text>()->text, "Good day, ");
}

// The cases share one player with the menu active, so they need its objects: the panel exists but
// has no button, text or Greeter, and the host's Greeter has one operation that takes an argument
// and one that takes none.
TEST_F(ScenarioTest, CommandsThatCannotRunNameTheFileAndLine) {
  ASSERT_EQ(Play("load menu\nframes 1"), "");
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"frames x", "t.scn:1: expected a frame count, got \"x\""},
      {"frames -1", "t.scn:1: expected a frame count, got \"-1\""},
      {"dt 0", "t.scn:1: dt must be above 0 and finite"},
      {"dt fast", "t.scn:1: expected seconds, got \"fast\""},
      {"run -1", "t.scn:1: run needs finite seconds of 0 or more"},
      {"run inf", "t.scn:1: run needs finite seconds of 0 or more"},
      {"screen wide 100", "t.scn:1: expected a width, got \"wide\""},
      {"random 1 two", "t.scn:1: expected an integer, got \"two\""},
      {"spectrum 0.5 loud", "t.scn:1: expected a level, got \"loud\""},
      {"# comment\nclick Canvas/Nope", "t.scn:2: no object at path \"Canvas/Nope\""},
      {"click Canvas/Panel", "t.scn:1: \"Canvas/Panel\" has no button"},
      {"call Canvas/Host Greeter", "t.scn:1: expected COMPONENT.NAME, got \"Greeter\""},
      {"call Canvas/Panel Greeter.Ping", "t.scn:1: \"Canvas/Panel\" carries no \"Greeter\""},
      {"call Canvas/Host Greeter.Nope", "t.scn:1: Greeter has no public operation \"Nope\""},
      {"call Canvas/Host Greeter.Greet", "t.scn:1: Greeter.Greet needs an argument"},
      {"call Canvas/Host Greeter.Ping x", "t.scn:1: Greeter.Ping takes no argument"},
      {"set Canvas/Host Greeter.nope 1", "t.scn:1: Greeter has no public field \"nope\""},
      {"set Canvas/Host Greeter.volume \"loud\"", "t.scn:1: Greeter.volume: expected a number"},
      {"set Canvas/Host Greeter.label \"Canvas/Panel\"",
       "t.scn:1: Greeter.label: object \"Canvas/Panel\" has no text control"},
      {"permission microphone granted", "t.scn:1: expected \"permission camera granted|denied\""},
      {"permission camera maybe", "t.scn:1: expected \"permission camera granted|denied\""},
      {"camera-devices Front", "t.scn:1: expected NAME:front or NAME:back, got \"Front\""},
      {"camera-devices :front", "t.scn:1: expected NAME:front or NAME:back, got \":front\""},
      {"camera-devices Selfie:side",
       "t.scn:1: expected NAME:front or NAME:back, got \"Selfie:side\""},
      {"camera 640 480 sideways", "t.scn:1: expected \"camera W H [mirrored] [angle DEG]\""},
      {"camera 640 480 angle", "t.scn:1: expected \"camera W H [mirrored] [angle DEG]\""},
  };
  for (const Case& c : cases) {
    const std::string error = Play(c.text);
    EXPECT_EQ(error, c.error) << c.text;
  }
  // None of the failures may have disturbed the loaded scene.
  EXPECT_EQ(player->engine().activeSceneName(), "menu");
}

// What a message quotes from the scenario (a path, a file name) is a JSON string, so control
// characters reach the terminal escaped.
TEST_F(ScenarioTest, InputCommandsThatCannotRunQuoteWhatTheyName) {
  // Each object has one kind of control or none, so a command can be aimed at the wrong one. The
  // bell's name holds a real control character once the JSON is read, and the messages must show
  // it escaped.
  Write("scenes/form.json", R"({"objects": [
    {"name": "Ring", "choice": {"options": ["a", "b"]}},
    {"name": "Photo", "filePicker": {}},
    {"name": "Bell\u0007"}]})");
  ASSERT_EQ(Play("load form\nframes 1"), "");
  struct Case {
    const char* text;
    const char* error;
  };
  // Options count from 0, so with two of them 2 is the first index out of range.
  const Case cases[] = {
      {"type Photo x", R"(t.scn:1: "Photo" has no text field)"},
      {R"(type "Bell\u0007" x)", R"(t.scn:1: "Bell\u0007" has no text field)"},
      {"choose Photo 0", R"(t.scn:1: "Photo" has no choice)"},
      {"choose Ring 2", R"(t.scn:1: "Ring" has no option 2)"},
      {"pick Ring face.png", R"(t.scn:1: "Ring" has no file picker)"},
      {R"(pick Photo "\u001b[2J.png")",
       R"(t.scn:1: cannot read the file "\u001b[2J.png": it does not exist)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.text), c.error) << c.text;
  // A refused command must not report input that never took place.
  EXPECT_TRUE(TraceTexts(TraceKind::Event).empty());
}

// The limits are a dt of 10 s and 1000000000 frames per command, and a frame must also move engine
// time on. They are checked before the first frame, as the frame counts below confirm.
TEST_F(ScenarioTest, WorkWithoutEndIsRefusedBeforeItStarts) {
  // Each scenario starts at engine time 1 with the default frame time.
  struct Case {
    const char* text;
    const char* error;
  };
  // The last case passes the frame limit, as 1e-9 / 1e-17 is about 100 million frames, so it is
  // refused just because time would stand still. The largest 64-bit count shows that the limit
  // check does not wrap around.
  const Case cases[] = {
      {"dt 10.5", "t.scn:1: dt must be at most 10 seconds, got \"10.5\""},
      {"dt 3e38", "t.scn:1: dt must be at most 10 seconds, got \"3e38\""},
      {"frames 1000000001",
       "t.scn:1: frames: at most 1000000000 frames per command, got \"1000000001\""},
      {"frames 18446744073709551615",
       "t.scn:1: frames: at most 1000000000 frames per command, got \"18446744073709551615\""},
      {"run 1e300",
       "t.scn:1: run: \"1e300\" seconds at dt 0.016666668 is more than 1000000000 frames"},
      {"dt 1e-45\nrun 1", "t.scn:2: run: \"1\" seconds at dt 1e-45 is more than 1000000000 frames"},
      // 1 + 1e-17 is 1 in double precision: the frame would not move time on.
      {"dt 1e-17\nrun 1e-9",
       "t.scn:2: run: a frame of 1e-17 seconds no longer advances engine time at 1 seconds"},
  };
  for (const Case& c : cases) {
    sink.entries.clear();
    // A new player puts time and frame count back to 0, so the one set-up frame at dt 1 brings
    // each case to the same start. The dt is then set back to the value that the run message
    // quotes.
    NewPlayer();
    // The budget scene's frames run out long before any of this work would end.
    ASSERT_EQ(Play("load budget\ndt 1\nframes 1\ndt 0.016666668"), "");
    EXPECT_EQ(Play(c.text), c.error) << c.text;
    // Still the set-up frame alone: the refused command ran nothing, not even a part of the work.
    EXPECT_EQ(player->engine().frameCount(), 1u) << c.text;
  }
  // Continues on the last case's player at time 1: two frames of 10 s reach 21, and running 20 s
  // takes two more, to 41.
  ASSERT_EQ(Play("dt 10\nframes 2\nrun 20"), "");  // the longest frame is accepted
  EXPECT_DOUBLE_EQ(player->engine().time(), 41.0);
}

// A scene with an unknown key and one with no file both fail on the load line itself, and neither
// replaces the menu.
TEST_F(ScenarioTest, LoadValidatesTheSceneAtOnceAndTakesEffectWithTheNextFrame) {
  Write("scenes/bad.json", R"({"objects": [{"name": "A", "colour": 1}]})");
  Write("scenes/empty.json", R"({"objects": []})");
  ASSERT_EQ(Play("load menu\nframes 1"), "");
  // The message gives the scene file and the position inside it, after the scenario's own file and
  // line.
  EXPECT_EQ(Play("load bad"), "t.scn:1: " + (dir / "scenes/bad.json").string() +
                                  ": /objects/0/colour: unknown key "
                                  "\"colour\"");
  EXPECT_EQ(Play("load nowhere"),
            "t.scn:1: " + (dir / "scenes/nowhere.json").string() + ": no such scene file");
  ASSERT_EQ(Play("load empty"), "");
  // The valid load is only pending here; the switch happens in the next frame.
  EXPECT_EQ(player->engine().activeSceneName(), "menu");
  ASSERT_EQ(Play("frames 1"), "");
  EXPECT_EQ(player->engine().activeSceneName(), "empty");
}

// The quotes enclose the whole NAME:facing word, so the device name may hold a space.
TEST_F(ScenarioTest, ScriptedDevicesAndRandomValues) {
  ASSERT_EQ(Play(R"(screen 720 1280
permission camera granted
camera-devices "Rear Wide:back" Selfie:front
camera 640 480 mirrored angle 90
random 4 2
)"),
            "");
  HeadlessBackend& backend = player->backend();
  EXPECT_EQ(backend.headlessScreen().Size().width, 720);
  EXPECT_EQ(backend.headlessScreen().Size().height, 1280);
  EXPECT_TRUE(backend.headlessPermission().granted);
  ASSERT_EQ(backend.headlessCamera().Devices().size(), 2u);
  EXPECT_EQ(backend.headlessCamera().Devices()[0].name, "Rear Wide");
  EXPECT_FALSE(backend.headlessCamera().Devices()[0].isFrontFacing);
  EXPECT_TRUE(backend.headlessCamera().Devices()[1].isFrontFacing);
  // The app asks for 1280 by 720 but gets the scripted size, as a real camera may choose its own.
  auto texture = backend.headlessCamera().CreateTexture("Selfie", 1280, 720);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 640);
  EXPECT_TRUE(texture->videoVerticallyMirrored());
  EXPECT_EQ(texture->videoRotationAngle(), 90);
  ASSERT_EQ(Play("camera 320 240"), "");  // read afresh by a running texture
  EXPECT_EQ(texture->width(), 320);
  // A camera command replaces the whole setting, so leaving out mirrored turns it off for the
  // texture already open.
  EXPECT_FALSE(texture->videoVerticallyMirrored());
  // Scripted values are handed out in the order given.
  EXPECT_EQ(player->engine().random().Range(0, 10), 4);
  EXPECT_EQ(player->engine().random().Range(0, 10), 2);
}

// The outcomes a tester scripts, and the trace lines of the platform reads they decide.
TEST_F(ScenarioTest, ScriptedAnswersAndTracedReads) {
  ASSERT_EQ(Play("permission camera ask-then granted\ncamera none\nrandom 5"), "");
  PermissionService& permission = player->engine().service<PermissionService>();
  EXPECT_FALSE(permission.IsGranted("camera"));  // unchanged until the app asks
  permission.Request("camera");
  EXPECT_TRUE(permission.IsGranted("camera"));
  // Starts from granted, so the change to denied can come only from the first request; the second
  // finds no scripted answer and leaves the permission alone.
  ASSERT_EQ(Play("permission camera ask-then denied"), "");
  permission.Request("camera");
  permission.Request("camera");  // the answer is given once
  EXPECT_FALSE(permission.IsGranted("camera"));
  // Without ask-then the state changes at once, and a request made afterwards does not undo it.
  ASSERT_EQ(Play("permission camera granted"), "");
  permission.Request("camera");
  EXPECT_TRUE(permission.IsGranted("camera"));

  CameraService& camera = player->engine().service<CameraService>();
  // With "camera none" the devices are still listed and it is opening one that fails, so an app
  // must handle a null texture for a device it has just found.
  EXPECT_EQ(camera.Devices().size(), 2u);
  EXPECT_EQ(camera.CreateTexture("Front Camera", 1080, 1920), nullptr);
  ASSERT_EQ(Play("camera 640 480"), "");
  EXPECT_NE(camera.CreateTexture("Front Camera", 1080, 1920), nullptr);
  // The scripted 5 lies outside the range asked for and comes out as 2, inside it; the trace
  // records the value returned.
  EXPECT_EQ(player->engine().random().Range(0, 3), 2);
  // The app-side calls are traced, not the scenario commands that set them up. Both attempts to
  // open the camera look alike here, since the line gives the request and not its outcome.
  EXPECT_EQ(TraceTexts(TraceKind::Call),
            (Lines{R"(permission.isGranted "camera" false)", R"(permission.request "camera")",
                   R"(permission.isGranted "camera" true)", R"(permission.request "camera")",
                   R"(permission.request "camera")", R"(permission.isGranted "camera" false)",
                   R"(permission.request "camera")", R"(permission.isGranted "camera" true)",
                   R"(camera.devices ["Front Camera:front","Back Camera:back"])",
                   R"(camera.create "Front Camera" 1080 1920)",
                   R"(camera.create "Front Camera" 1080 1920)", "random.range 0 3 -> 2"}));
  EXPECT_EQ(Play("permission camera ask-then maybe"),
            "t.scn:1: expected \"permission camera ask-then granted|denied\"");
  EXPECT_EQ(Play("camera off"),
            "t.scn:1: expected \"camera W H [mirrored] [angle DEG]\" or \"camera none\"");
}

// Both failures are armed together, and each waits for a request of its own kind.
TEST_F(ScenarioTest, ScriptedShareAndUrlFailuresHitTheNextRequestOnly) {
  ShareService& share = player->engine().service<ShareService>();
  UrlService& url = player->engine().service<UrlService>();
  ASSERT_EQ(Play("share fail\nurl fail"), "");
  share.ShareText("a");
  share.ShareText("b");
  url.Open("https://a");
  url.Open("https://b");
  std::vector<std::string> lines;
  // Collects two kinds in one pass, because TraceTexts filters by a single kind and would lose the
  // order between a call and its warning.
  for (const TraceEntry& e : sink.entries) {
    if (e.kind == TraceKind::Call || e.kind == TraceKind::Warn) lines.push_back(e.text);
  }
  // A request that fails is still traced as a call, with the warning right after it.
  EXPECT_EQ(lines, (Lines{R"(share.text "a")", "share: the share sheet could not be shown",
                          R"(share.text "b")", R"(url.open "https://a")",
                          "url: the address could not be opened", R"(url.open "https://b")"}));
  EXPECT_EQ(Play("share now"), "t.scn:1: expected \"share fail\"");
  EXPECT_EQ(Play("url"), "t.scn:1: wrong number of words for \"url\"");
}

}  // namespace
}  // namespace cs::testing
