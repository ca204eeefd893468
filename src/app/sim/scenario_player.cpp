/*
 * Carries out a parsed scenario, one command after another, on an engine built over the headless
 * backend. Run finds the table entry for each command and calls its handler, which comes back to
 * the player for shared steps such as finding objects, running frames and writing dumps. The
 * scenario's folder and the frame time live in the player and carry over from command to command.
 * Run catches no errors, so a command that raises ends the scenario there.
 */
#include "app/sim/scenario_player.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/app_config.h"
#include "app/registration.h"
#include "app/sim/command_table.h"
#include "base/excerpt.h"
#include "engine/component.h"
#include "engine/layout.h"
#include "engine/presentation.h"

namespace cs {

namespace {

// Joins the numbers with commas and no spaces, so that a vector stays a single word in a dump
// line.
std::string Floats(std::initializer_list<float> values) {
  std::string text;
  for (float v : values) {
    if (!text.empty()) text += ',';
    text += FormatNumber(v);
  }
  return text;
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(const PlayerPaths& paths, TraceSink& sink,
                               const std::function<void(Registry&)>& extra)
    : backend_(paths.assets), paths_(paths) {
  // The registry gets the app's types and then the extra ones before the engine is built from it.
  RegisterAppComponents(registry_);
  if (extra) extra(registry_);
  engine_ = std::make_unique<Engine>(registry_, backend_, sink);
  engine_->SetSceneDirectory(paths.scenes);
  backend_.headlessStorage().SetDirectory(paths.data);
}

ScenarioPlayer::~ScenarioPlayer() = default;

void ScenarioPlayer::Run(const Scenario& scenario) {
  // Set before the first command, because FilePath resolves against it. For `tests/a.txt` the
  // folder is `tests`, and `b.json` becomes `tests/b.json`; a scenario named without a folder
  // leaves it empty, and paths are then used as written.
  scenarioDirectory_ = std::filesystem::path(scenario.file).parent_path().string();
  bool configured = false;
  for (const ScenarioCommand& command : scenario.commands) {
    const std::string where = scenario.file + ":" + std::to_string(command.line);
    // This has to precede the test below, or a leading `config` would have the default applied
    // ahead of it.
    if (command.words[0] == "config") configured = true;
    // The default configuration applies unless the scenario gives its own first.
    if (!configured && command.words[0] != "scenes") {
      // The default is applied once, just before the first command that is neither `scenes` nor
      // `config`. If it cannot be read, the error carries that command's line.
      configured = true;
      ApplyConfig(where, paths_.config);
    }
    const CommandEntry& entry = FindCommand(where, command.words);
    // The words of the name are dropped, and a name can have more than one: `speech voices Ann:en`
    // leaves just `Ann:en`.
    const Words args(command.words.begin() + static_cast<std::ptrdiff_t>(NameWords(entry)),
                     command.words.end());
    entry.run(*this, where, args);
  }
}

std::string ScenarioPlayer::FilePath(const std::string& path) const {
  const std::filesystem::path given(path);
  return given.is_absolute() || scenarioDirectory_.empty()
             ? path
             : (std::filesystem::path(scenarioDirectory_) / given).string();
}

void ScenarioPlayer::ApplyConfig(const std::string& where, const std::string& file) {
  try {
    ApplyAppConfig(LoadAppConfig(file), *engine_, backend_.adSimulation());
  } catch (ReadError& error) {
    error.Within(where);
    throw;
  }
}

GameObject& ScenarioPlayer::Object(const std::string& where, const std::string& path) {
  GameObject* object = engine_->FindPath(path);
  if (object == nullptr) throw ReadError(where, "no object at path " + QuoteExcerpt(path));
  return *object;
}

Component& ScenarioPlayer::ComponentOf(const std::string& where, GameObject& object,
                                       const std::string& type) {
  Component* component = object.FindComponent(type);
  if (component == nullptr)
    throw ReadError(where, QuoteExcerpt(object.Path()) + " carries no " + QuoteExcerpt(type));
  return *component;
}

void ScenarioPlayer::RunFrames(std::uint64_t count) {
  // The count is not limited here; the `frames` command checks it against kMostFrames beforehand.
  for (std::uint64_t i = 0; i < count; ++i) engine_->Frame(deltaTime_);
}

void ScenarioPlayer::RunSeconds(const std::string& where, double seconds) {
  // The end is fixed once and whole frames run until it is reached, so the clock may pass it by
  // part of a frame. With frames that each add 0.25 seconds, 0.6 seconds from time 0 takes three
  // frames and stops at 0.75.
  const double end = engine_->time() + seconds;
  while (engine_->time() < end) {
    // Far from zero, neighbouring doubles lie further apart than a very short frame. The sum then
    // rounds back to the current time, and without this test the loop would not end.
    if (engine_->time() + static_cast<double>(deltaTime_) == engine_->time()) {
      throw ReadError(where, "run: a frame of " + FormatNumber(deltaTime_) +
                                 " seconds no longer advances engine time at " +
                                 FormatNumber(static_cast<float>(engine_->time())) + " seconds");
    }
    engine_->Frame(deltaTime_);
  }
}

void ScenarioPlayer::Dump(GameObject& object, bool withPrivate) {
  std::string line = JsonQuote(object.Path());
  line += " active=";
  line += object.activeSelf() ? "true" : "false";
  // Called twice with opposite flags, so each control the object holds is written in exactly one
  // pass: before the transform values or after them, as kDumpedFirst says.
  const auto dumpControls = [&](bool first) {
    Controls::ForEach([&]<class C>() {
      const C* control = object.Get<C>();
      if (control != nullptr && kDumpedFirst<C> == first) ControlTraits<C>::Dump(*control, line);
    });
  };
  dumpControls(true);
  const RectTransform& rect = object.rect();
  line += " scale=" + Floats({rect.localScale.x, rect.localScale.y, rect.localScale.z});
  line += " rotation=" + Floats({rect.localRotation.x, rect.localRotation.y, rect.localRotation.z});
  if (object.hasRect) {
    const HeadlessScreen& screen = backend_.headlessScreen();
    // The rectangle is computed for the current headless screen size and then snapped, so the dump
    // shows the snapped values. Objects without a rectangle get no `rect=` at all.
    const Rect box =
        Snapped(ScreenRect(object, static_cast<float>(screen.w), static_cast<float>(screen.h)));
    line += " rect=" + Floats({box.x, box.y, box.w, box.h});
  }
  dumpControls(false);
  if (const std::string said = Describe(AccessibilityOf(object)); !said.empty()) line += ' ' + said;
  for (const auto& component : object.components()) {
    const TypeInfo& type = component->type();
    for (const FieldInfo& field : type.fields) {
      line += ' ' + type.name + '.' + field.name + '=';
      // A secret field keeps its name in the line, but its value is not written, even when private
      // state is asked for.
      if (field.secret) {
        line += "(hidden)";
      } else {
        field.write(*component, line);
      }
    }
    if (!withPrivate) continue;
    for (const StateInfo& state : type.privates) {
      line += ' ' + type.name + '.' + state.name + '=';
      state.write(*component, line);
    }
  }
  // Everything is collected in one string first, so an object gives a single trace entry however
  // many components it has.
  engine_->trace().State(std::move(line));
}

}  // namespace cs
