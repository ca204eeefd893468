// The player's own commands (docs/scenario-format.md, "Scenario files").
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/app_config.h"
#include "app/sim/command_table.h"
#include "app/sim/scenario.h"
#include "app/sim/scenario_player.h"
#include "base/excerpt.h"
#include "engine/component.h"
#include "engine/scene_loader.h"

namespace cs {

namespace {

// Splits at the first dot, so later dots stay in the second part: `Timer.a.b` gives `Timer` and
// `a.b`. A word with no dot, or with nothing before or after it, raises.
std::pair<std::string, std::string> SplitDotted(const std::string& where, const std::string& word) {
  const auto dot = word.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
    throw ReadError(where, "expected COMPONENT.NAME, got " + QuoteExcerpt(word));
  }
  return {word.substr(0, dot), word.substr(dot + 1)};
}

// Resolves `set` values against the running scene.
class LiveResolver : public SceneResolver {
 public:
  explicit LiveResolver(Engine& engine) : engine_(engine) {}
  // Unlike ScenarioPlayer::Object this does not raise for an unknown path; the null goes back to
  // the field that asked for the object.
  GameObject* FindObject(std::string_view path) override { return engine_.FindPath(path); }
  std::shared_ptr<AudioClip> LoadClip(std::string_view name) override {
    return engine_.service<AudioService>().LoadClip(name);
  }
  const Registry& Types() const override { return engine_.registry(); }

 private:
  Engine& engine_;
};

void Scenes(ScenarioPlayer& p, const std::string&, const Words& a) {
  // The player does not apply the default configuration ahead of this command, so a scenario can
  // name its scene folder first and still choose its own configuration afterwards.
  p.engine().SetSceneDirectory(p.FilePath(a[0]));
}

void Config(ScenarioPlayer& p, const std::string& where, const Words& a) {
  // As the first command other than `scenes` this takes the place of the default configuration.
  // Further down it is applied after the one already in force.
  p.ApplyConfig(where, p.FilePath(a[0]));
}

void Screen(ScenarioPlayer& p, const std::string& where, const Words& a) {
  // The size is also what Dump uses to work out an object's rectangle, so it affects the `rect=`
  // part of later dumps.
  p.backend().headlessScreen().w = ParseNumber<int>(where, a[0], "a width");
  p.backend().headlessScreen().h = ParseNumber<int>(where, a[1], "a height");
}

void FrameTime(ScenarioPlayer& p, const std::string& where, const Words& a) {
  const auto seconds = ParseNumber<float>(where, a[0], "seconds");
  // The negated comparison refuses NaN as well as 0 and negative numbers, and infinity gets the
  // same message. Of the finite values, 10 still passes the limit below and 10.5 does not.
  if (!(seconds > 0) || !std::isfinite(seconds))
    throw ReadError(where, "dt must be above 0 and finite");
  if (seconds > ScenarioPlayer::kLongestFrame) {
    throw ReadError(where, "dt must be at most " + FormatNumber(ScenarioPlayer::kLongestFrame) +
                               " seconds, got " + QuoteExcerpt(a[0]));
  }
  // The frame time stays in force for all later `frames` and `run` commands until the next `dt`.
  p.SetFrameTime(seconds);
}

void Load(ScenarioPlayer& p, const std::string& where, const Words& a) {
  // Reading and loading are two steps: a scene that cannot be read raises before LoadScene is
  // called.
  BuiltScene scene;
  try {
    scene = p.engine().ReadScene(a[0]);
  } catch (ReadError& error) {
    // The error is caught by reference and changed in place, and the bare `throw` passes on that
    // same object. It therefore keeps the place inside the scene file and gains the scenario line.
    error.Within(where);
    throw;
  }
  p.engine().LoadScene(a[0], std::move(scene));
}

void Frames(ScenarioPlayer& p, const std::string& where, const Words& a) {
  // Parsing as an unsigned number refuses a minus sign, and a number too large for 64 bits fails
  // as well. A count of 0 is valid and runs no frame.
  const auto count = ParseNumber<std::uint64_t>(where, a[0], "a frame count");
  if (count > ScenarioPlayer::kMostFrames) {
    throw ReadError(where, "frames: at most " + std::to_string(ScenarioPlayer::kMostFrames) +
                               " frames per command, got " + QuoteExcerpt(a[0]));
  }
  p.RunFrames(count);
}

void Run(ScenarioPlayer& p, const std::string& where, const Words& a) {
  const auto seconds = ParseNumber<double>(where, a[0], "seconds");
  // Zero is allowed and runs nothing, while negative numbers, NaN and infinity are refused.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    throw ReadError(where, "run needs finite seconds of 0 or more");
  }
  // The frame count is estimated before anything runs. At the starting frame time of 1/60 second,
  // the limit of 1,000,000,000 frames is reached at about 16.7 million seconds.
  if (seconds / static_cast<double>(p.frameTime()) >
      static_cast<double>(ScenarioPlayer::kMostFrames)) {
    throw ReadError(where, "run: " + QuoteExcerpt(a[0]) + " seconds at dt " +
                               FormatNumber(p.frameTime()) + " is more than " +
                               std::to_string(ScenarioPlayer::kMostFrames) + " frames");
  }
  // The scenario line is handed on because RunSeconds can itself fail partway, when a frame
  // becomes too short to move the engine's clock.
  p.RunSeconds(where, seconds);
}

void Click(ScenarioPlayer& p, const std::string& where, const Words& a) {
  GameObject& object = p.Object(where, a[0]);
  if (object.Get<Button>() == nullptr)
    throw ReadError(where, QuoteExcerpt(a[0]) + " has no button");
  p.engine().Press(object);
}

void Call(ScenarioPlayer& p, const std::string& where, const Words& a) {
  GameObject& object = p.Object(where, a[0]);
  const auto [type, operation] = SplitDotted(where, a[1]);
  // The lookup reports the component and the operation separately, which lets the two tests below
  // tell an object without the component from a component without the operation.
  const OperationTarget target = p.engine().FindOperation(object, type, operation);
  if (target.component == nullptr)
    throw ReadError(where, QuoteExcerpt(object.Path()) + " carries no " + QuoteExcerpt(type));
  if (target.operation == nullptr) {
    throw ReadError(where, type + " has no public operation " + QuoteExcerpt(operation));
  }
  // Both sides are yes or no, so one comparison catches a missing argument as well as a
  // superfluous one. An argument written as `""` still counts, because it is a word of its own.
  if (target.operation->takesArgument != (a.size() == 3)) {
    throw ReadError(
        where, type + "." + operation +
                   (target.operation->takesArgument ? " needs an argument" : " takes no argument"));
  }
  // An operation without an argument receives an empty string. The check above has already made
  // sure that it takes none.
  p.engine().CallOperation(target, operation, a.size() == 3 ? a[2] : std::string());
}

void Activate(ScenarioPlayer& p, const std::string& where, const Words& a) {
  p.engine().SetActive(p.Object(where, a[0]), true);
}

void Deactivate(ScenarioPlayer& p, const std::string& where, const Words& a) {
  p.engine().SetActive(p.Object(where, a[0]), false);
}

void Set(ScenarioPlayer& p, const std::string& where, const Words& a) {
  GameObject& object = p.Object(where, a[0]);
  const auto [type, fieldName] = SplitDotted(where, a[1]);
  Component& component = p.ComponentOf(where, object, type);
  // Fields are found through the component's type information, so `set` reaches just the fields
  // registered there and refuses other names.
  const FieldInfo* field = component.type().FindField(fieldName);
  if (field == nullptr)
    throw ReadError(where, type + " has no public field " + QuoteExcerpt(fieldName));
  LiveResolver resolver(p.engine());
  try {
    // ParseScenario has already accepted this text as JSON, which matters because the handler
    // below catches ReadError and not the JSON library's own exceptions. Whether the value suits
    // the field is found out only here.
    field->assign(component, nlohmann::json::parse(a[2]), resolver);
  } catch (ReadError& error) {
    // The field is added first and the scenario line second, which leaves the line as the
    // outermost place in the message.
    error.Within(type + "." + fieldName).Within(where);
    throw;
  }
}

void Permission(ScenarioPlayer& p, const std::string& where, const Words& a) {
  // The word count tells the two forms apart: `permission camera granted` has two arguments and
  // `permission camera ask-then granted` has three. The answer is the last word in both.
  const bool asked = a.size() == 3;
  const std::string& answer = a.back();
  if (a[0] != "camera" || (asked && a[1] != "ask-then") ||
      (answer != "granted" && answer != "denied")) {
    throw ReadError(where, asked ? "expected \"permission camera ask-then granted|denied\""
                                 : "expected \"permission camera granted|denied\"");
  }
  HeadlessPermission& permission = p.backend().headlessPermission();
  if (asked) {
    // This form only prepares the answer to a coming request; the current permission is not
    // changed here.
    permission.answerNextRequest = answer == "granted";
  } else {
    permission.granted = answer == "granted";
  }
}

void ShareFails(ScenarioPlayer& p, const std::string& where, const Words& a) {
  if (a[0] != "fail") throw ReadError(where, "expected \"share fail\"");
  // This is a flag and not a counter, so giving the command twice in a row arranges no second
  // failure. `url fail` works the same way.
  p.backend().headlessShare().failNext = true;
}

void UrlFails(ScenarioPlayer& p, const std::string& where, const Words& a) {
  if (a[0] != "fail") throw ReadError(where, "expected \"url fail\"");
  p.backend().headlessUrl().failNext = true;
}

void CameraDevices(ScenarioPlayer& p, const std::string& where, const Words& a) {
  std::vector<CameraDevice> devices;
  for (const std::string& word : a) {
    // The last colon divides name and facing, so `Wide:2:back` is the back camera `Wide:2`. A word
    // without a colon gets an empty facing and is refused by the test below, as is an empty name.
    const auto colon = word.rfind(':');
    const std::string facing = colon == std::string::npos ? "" : word.substr(colon + 1);
    if (colon == 0 || (facing != "front" && facing != "back")) {
      throw ReadError(where, "expected NAME:front or NAME:back, got " + QuoteExcerpt(word));
    }
    devices.push_back(CameraDevice{word.substr(0, colon), facing == "front"});
  }
  // The new list replaces the old one, in the order given. Without words the command leaves no
  // camera devices.
  p.backend().headlessCamera().devices = std::move(devices);
}

void Camera(ScenarioPlayer& p, const std::string& where, const Words& a) {
  // Every `camera` command starts from a fresh picture, so an option left out returns to its
  // default and is not carried over from an earlier command.
  CameraPicture picture;
  if (a.size() == 1) {
    if (a[0] != "none")
      throw ReadError(where, "expected \"camera W H [mirrored] [angle DEG]\" or \"camera none\"");
    picture.yields = false;
    p.backend().headlessCamera().picture = picture;
    return;
  }
  picture.width = ParseNumber<int>(where, a[0], "a width");
  picture.height = ParseNumber<int>(where, a[1], "a height");
  // The options may come in either order. `angle` takes the following word as its value and the
  // index moves past it: in `640 480 angle 90 mirrored`, 90 is consumed and the loop goes on with
  // `mirrored`. An `angle` at the end has no value and raises.
  for (std::size_t i = 2; i < a.size(); ++i) {
    if (a[i] == "mirrored") {
      picture.mirrored = true;
    } else if (a[i] == "angle" && i + 1 < a.size()) {
      picture.angle = ParseNumber<int>(where, a[++i], "an angle in degrees");
    } else {
      throw ReadError(where, "expected \"camera W H [mirrored] [angle DEG]\"");
    }
  }
  p.backend().headlessCamera().picture = picture;
}

void Spectrum(ScenarioPlayer& p, const std::string& where, const Words& a) {
  std::vector<float> values;
  // All levels are parsed before the script is handed over, so one bad word means that
  // ScriptSpectrum is not called.
  for (const std::string& word : a) values.push_back(ParseNumber<float>(where, word, "a level"));
  p.backend().headlessAudio().ScriptSpectrum(std::move(values));
}

void Random(ScenarioPlayer& p, const std::string& where, const Words& a) {
  // Numbers are passed on one at a time, in the order in which they are written.
  for (const std::string& word : a) {
    p.engine().random().Script(ParseNumber<int>(where, word, "an integer"));
  }
}

void Dump(ScenarioPlayer& p, const std::string& where, const Words& a) {
  if (a.size() == 2 && a[1] != "private")
    throw ReadError(where, "expected \"dump PATH [private]\"");
  GameObject* object = p.engine().FindPath(a[0]);
  // A missing object is a result here and not an error: the trace gets a line saying so and the
  // scenario goes on. That lets a scenario show that an object is gone, where the other commands
  // that take a path would raise.
  if (object == nullptr) {
    p.engine().trace().State(JsonQuote(a[0]) + " missing");
    return;
  }
  p.Dump(*object, a.size() == 2);
}

// The counts must agree with what the handlers read. `set` has exactly three arguments because
// parsing has joined its value into one word, and the five of `camera` are the width, the height,
// `mirrored`, `angle` and its number.
constexpr CommandEntry kCommands[] = {
    {"scenes", "scenes DIR", 1, 1, Scenes},
    {"config", "config FILE", 1, 1, Config},
    {"screen", "screen W H", 2, 2, Screen},
    {"dt", "dt SECONDS", 1, 1, FrameTime},
    {"load", "load SCENE", 1, 1, Load},
    {"frames", "frames N", 1, 1, Frames},
    {"run", "run SECONDS", 1, 1, Run},
    {"click", "click PATH", 1, 1, Click},
    {"call", "call PATH COMPONENT.OPERATION [ARG]", 2, 3, Call},
    {"activate", "activate PATH", 1, 1, Activate},
    {"deactivate", "deactivate PATH", 1, 1, Deactivate},
    {"set", "set PATH COMPONENT.FIELD VALUE", 3, 3, Set},
    {"permission", "permission camera [ask-then] granted|denied", 2, 3, Permission},
    {"share", "share fail", 1, 1, ShareFails},
    {"url", "url fail", 1, 1, UrlFails},
    {"camera-devices", "camera-devices [NAME:front|NAME:back ...]", 0, 64, CameraDevices},
    {"camera", "camera W H [mirrored] [angle DEG]", 1, 5, Camera},
    {"spectrum", "spectrum V [V ...]", 1, 100000, Spectrum},
    {"random", "random N [N ...]", 1, 100000, Random},
    {"dump", "dump PATH [private]", 1, 2, Dump},
};

}  // namespace

std::span<const CommandEntry> ScenarioCommands() {
  return kCommands;
}

}  // namespace cs
