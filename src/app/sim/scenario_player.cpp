#include "app/sim/scenario_player.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/app_config.h"
#include "app/registration.h"
#include "app/sim/ad_commands.h"
#include "engine/component.h"
#include "engine/layout.h"
#include "engine/scene_loader.h"

namespace cs {

namespace {

std::pair<std::string, std::string> SplitDotted(const std::string& where, const std::string& word) {
  const auto dot = word.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
    Fail(where, "expected COMPONENT.NAME, got '" + word + "'");
  }
  return {word.substr(0, dot), word.substr(dot + 1)};
}

std::string Floats(std::initializer_list<float> values) {
  std::string text;
  for (float v : values) {
    if (!text.empty()) text += ',';
    text += FormatNumber(v);
  }
  return text;
}

// Resolves `set` values against the running scene.
class LiveResolver : public SceneResolver {
 public:
  explicit LiveResolver(Engine& engine) : engine_(engine) {}
  GameObject* FindObject(std::string_view path) override { return engine_.FindPath(path); }
  std::shared_ptr<AudioClip> LoadClip(std::string_view name) override {
    return engine_.audio().LoadClip(name);
  }

 private:
  Engine& engine_;
};

}  // namespace

ScenarioPlayer::ScenarioPlayer(const PlayerPaths& paths, TraceSink& sink,
                               const std::function<void(Registry&)>& extra)
    : backend_(paths.assets), paths_(paths) {
  RegisterAppComponents(registry_);
  if (extra) extra(registry_);
  engine_ = std::make_unique<Engine>(registry_, backend_, sink);
  engine_->SetSceneDirectory(paths.scenes);
}

ScenarioPlayer::~ScenarioPlayer() = default;

void ScenarioPlayer::Run(const Scenario& scenario) {
  scenarioDirectory_ = std::filesystem::path(scenario.file).parent_path().string();
  bool configured = false;
  for (const ScenarioCommand& command : scenario.commands) {
    const std::string where = scenario.file + ":" + std::to_string(command.line);
    if (command.words[0] == "config") configured = true;
    // The default configuration applies unless the scenario gives its own first.
    if (!configured && command.words[0] != "scenes") {
      configured = true;
      try {
        ApplyAppConfig(LoadAppConfig(paths_.config), *engine_);
      } catch (const ConfigError& error) {
        Fail(where, error.what());
      }
    }
    Execute(where, command);
  }
}

GameObject& ScenarioPlayer::Object(const std::string& where, const std::string& path) {
  GameObject* object = engine_->FindPath(path);
  if (object == nullptr) Fail(where, "no object at path '" + path + "'");
  return *object;
}

Component& ScenarioPlayer::ComponentOf(const std::string& where, GameObject& object,
                                       const std::string& type) {
  Component* component = object.FindComponent(type);
  if (component == nullptr) Fail(where, "'" + object.Path() + "' carries no " + type);
  return *component;
}

void ScenarioPlayer::RunFrames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) engine_->Frame(deltaTime_);
}

void ScenarioPlayer::RunSeconds(double seconds) {
  const double end = engine_->time() + seconds;
  while (engine_->time() < end) engine_->Frame(deltaTime_);
}

void ScenarioPlayer::Execute(const std::string& where, const ScenarioCommand& command) {
  const auto& w = command.words;
  const std::string& name = w[0];
  auto path = [&](const std::string& p) {
    const std::filesystem::path given(p);
    return given.is_absolute() || scenarioDirectory_.empty()
               ? p
               : (std::filesystem::path(scenarioDirectory_) / given).string();
  };
  if (name == "scenes") {
    engine_->SetSceneDirectory(path(w[1]));
  } else if (name == "config") {
    try {
      ApplyAppConfig(LoadAppConfig(path(w[1])), *engine_);
    } catch (const ConfigError& error) {
      Fail(where, error.what());
    }
  } else if (name == "screen") {
    backend_.headlessScreen().w = ParseNumber<int>(where, w[1], "a width");
    backend_.headlessScreen().h = ParseNumber<int>(where, w[2], "a height");
  } else if (name == "dt") {
    deltaTime_ = ParseNumber<float>(where, w[1], "seconds");
    if (!(deltaTime_ > 0) || !std::isfinite(deltaTime_)) {
      Fail(where, "dt must be above 0 and finite");
    }
  } else if (name == "load") {
    try {
      static_cast<void>(LoadSceneFile(*engine_, engine_->sceneDirectory(), w[1]));
    } catch (const SceneError& error) {
      Fail(where, error.what());
    }
    engine_->LoadScene(w[1]);
  } else if (name == "frames") {
    RunFrames(ParseNumber<std::uint64_t>(where, w[1], "a frame count"));
  } else if (name == "run") {
    const double seconds = ParseNumber<double>(where, w[1], "seconds");
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
      Fail(where, "run needs finite seconds of 0 or more");
    }
    RunSeconds(seconds);
  } else if (name == "click") {
    GameObject& object = Object(where, w[1]);
    if (object.Get<Button>() == nullptr) Fail(where, "'" + w[1] + "' has no button");
    engine_->Press(object);
  } else if (name == "call") {
    GameObject& object = Object(where, w[1]);
    const auto [type, operation] = SplitDotted(where, w[2]);
    Component& component = ComponentOf(where, object, type);
    const OperationInfo* op = component.type().FindOperation(operation);
    if (op == nullptr) Fail(where, type + " has no public operation '" + operation + "'");
    if (op->takesArgument != (w.size() == 4)) {
      Fail(where, type + "." + operation +
                      (op->takesArgument ? " needs an argument" : " takes no argument"));
    }
    const std::string argument = w.size() == 4 ? w[3] : std::string();
    engine_->RunGuarded(component, operation, [&] { op->call(component, argument); });
  } else if (name == "activate" || name == "deactivate") {
    engine_->SetActive(Object(where, w[1]), name == "activate");
  } else if (name == "set") {
    GameObject& object = Object(where, w[1]);
    const auto [type, fieldName] = SplitDotted(where, w[2]);
    Component& component = ComponentOf(where, object, type);
    const FieldInfo* field = component.type().FindField(fieldName);
    if (field == nullptr) Fail(where, type + " has no public field '" + fieldName + "'");
    LiveResolver resolver(*engine_);
    try {
      field->assign(component, nlohmann::json::parse(w[3]), resolver);
    } catch (const FieldError& error) {
      Fail(where, type + "." + fieldName + ": " + error.what());
    }
  } else if (name == "permission") {
    if (w[1] != "camera" || (w[2] != "granted" && w[2] != "denied")) {
      Fail(where, "expected 'permission camera granted|denied'");
    }
    backend_.headlessPermission().granted = w[2] == "granted";
  } else if (name == "camera-devices") {
    std::vector<CameraDevice> devices;
    for (std::size_t i = 1; i < w.size(); ++i) {
      const auto colon = w[i].rfind(':');
      const std::string facing = colon == std::string::npos ? "" : w[i].substr(colon + 1);
      if (colon == 0 || (facing != "front" && facing != "back")) {
        Fail(where, "expected NAME:front or NAME:back, got '" + w[i] + "'");
      }
      devices.push_back(CameraDevice{w[i].substr(0, colon), facing == "front"});
    }
    backend_.headlessCamera().devices = std::move(devices);
  } else if (name == "camera") {
    CameraPicture picture;
    picture.width = ParseNumber<int>(where, w[1], "a width");
    picture.height = ParseNumber<int>(where, w[2], "a height");
    for (std::size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "mirrored") {
        picture.mirrored = true;
      } else if (w[i] == "angle" && i + 1 < w.size()) {
        picture.angle = ParseNumber<int>(where, w[++i], "an angle in degrees");
      } else {
        Fail(where, "expected 'camera W H [mirrored] [angle DEG]'");
      }
    }
    backend_.headlessCamera().picture = picture;
  } else if (name == "spectrum") {
    std::vector<float> values;
    for (std::size_t i = 1; i < w.size(); ++i)
      values.push_back(ParseNumber<float>(where, w[i], "a level"));
    backend_.headlessAudio().ScriptSpectrum(std::move(values));
  } else if (name == "random") {
    for (std::size_t i = 1; i < w.size(); ++i) {
      engine_->random().Script(ParseNumber<int>(where, w[i], "an integer"));
    }
  } else if (name == "dump") {
    Dump(Object(where, w[1]));
  } else if (name == "ads" || name == "net2") {
    RunAdCommand(where, command, backend_);
  } else {
    Fail(where, "'" + name + "' is not supported by this build");
  }
}

void ScenarioPlayer::Dump(GameObject& object) {
  std::string line = JsonQuote(object.Path());
  line += " active=";
  line += object.activeSelf() ? "true" : "false";
  if (const Text* text = object.Get<Text>()) line += " text=" + JsonQuote(text->text);
  const RectTransform& rect = object.rect();
  line += " scale=" + Floats({rect.localScale.x, rect.localScale.y, rect.localScale.z});
  line += " rotation=" + Floats({rect.localRotation.x, rect.localRotation.y, rect.localRotation.z});
  if (object.hasRect) {
    const HeadlessScreen& screen = backend_.headlessScreen();
    const Rect box =
        Snapped(ScreenRect(object, static_cast<float>(screen.w), static_cast<float>(screen.h)));
    line += " rect=" + Floats({box.x, box.y, box.w, box.h});
  }
  if (const Image* image = object.Get<Image>()) {
    line += " color=" + Floats({image->color.r, image->color.g, image->color.b, image->color.a});
  }
  if (const AspectRatioFitter* fitter = object.Get<AspectRatioFitter>()) {
    line += " aspect=" + FormatNumber(fitter->aspectRatio);
  }
  if (const RawImage* raw = object.Get<RawImage>()) {
    line += " texture=";
    line += raw->texture ? "live" : "none";
  }
  engine_->trace().State(std::move(line));
}

}  // namespace cs
