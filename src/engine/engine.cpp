#include "engine/engine.h"

#include <algorithm>

#include "base/excerpt.h"
#include "engine/backend.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

Engine::Engine(const Registry& registry, Backend& backend, TraceSink& sink)
    : registry_(&registry), backend_(&backend), trace_(sink, [this] { return time_; }) {
  backend.Attach(*this);
  random_.TraceTo(trace_);
}

Engine::~Engine() {
  // Tearing down is not the app's work: the sounds stop without trace lines.
  trace_.Close();
  routines_.clear();
  UnloadScene();
}

// ---- Frames

void Engine::Frame(float deltaTime) {
  deltaTime_ = deltaTime;
  time_ += deltaTime;
  ++frame_;
  if (loadRequested_) CarryOutSceneLoad();
  RunStarts();
  RunUpdates();
  RunDelayedCalls();
  RunRoutines();
  backend_->EndFrame(*this);
}

void Engine::RunStarts() {
  // Steady frames have nothing to start: no pass over the components.
  bool started = false;
  for (std::size_t i = 0; awaitingStart_ > 0 && i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.awoken_ && !c.started_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) {
      c.started_ = true;
      started = true;
      --awaitingStart_;
      RunGuarded(c, "Start", [&] { c.Start(); });
    }
  }
  if (!started) return;
  // The components that update, in scene order, once more.
  updatingComponents_.clear();
  for (const auto& component : components_) {
    if (component->started_ && !component->destroyed_ && component->type().updates)
      updatingComponents_.push_back(component.get());
  }
}

void Engine::RunUpdates() {
  // An update may switch objects on or off for the components after it, so activity is read
  // as each one's turn comes.
  for (Component* c : updatingComponents_) {
    if (c->inActiveObject_) RunGuarded(*c, "Update", [&] { c->Update(); });
  }
}

void Engine::RunDelayedCalls() {
  // Most frames have no call due: they make no call record.
  if (!delayed_.AnyDue(time_)) return;
  const std::uint64_t limit = delayed_.nextOrder();
  DelayedCalls::Call call;
  while (delayed_.PopDue(time_, limit, call)) {
    auto target = call.target.lock();
    if (!target || target->destroyed_) continue;
    RunGuarded(*target, call.label, [&] { call.method->call(*target, std::string()); });
  }
}

// ---- Scenes

void Engine::LoadScene(std::string_view name) {
  trace_.Call("scene.load", {name});
  requestedScene_ = std::string(name);
  requestedBuilt_.reset();
  loadRequested_ = true;
}

void Engine::LoadScene(std::string_view name, BuiltScene scene) {
  LoadScene(name);
  requestedBuilt_ = std::move(scene);
}

BuiltScene Engine::ReadScene(std::string_view name) {
  auto text = sceneTexts_.find(name);
  return text != sceneTexts_.end() ? BuildScene(*this, text->first + ".json", text->second)
                                   : LoadSceneFile(*this, sceneDirectory_, name);
}

void Engine::CarryOutSceneLoad() {
  loadRequested_ = false;
  BuiltScene scene;
  if (requestedBuilt_) {
    scene = std::move(*requestedBuilt_);
    requestedBuilt_.reset();
  } else {
    try {
      scene = ReadScene(requestedScene_);
    } catch (const ReadError& error) {
      LogError("scene " + QuoteExcerpt(requestedScene_) + " not loaded: " + error.what());
      return;
    }
  }
  services_.SceneUnloading();
  UnloadScene();
  roots_ = std::move(scene.roots);
  activeScene_ = requestedScene_;
  for (auto& root : roots_) CollectComponents(*root);
  for (auto& root : roots_) AwakeActive(*root);
  services_.SceneLoaded(activeScene_);
}

void Engine::UnloadScene() {
  for (auto& component : components_) component->destroyed_ = true;
  // Routines of destroyed components end with them.
  for (RunningRoutine& r : routines_) {
    auto owner = r.owner.lock();
    if (!owner || owner->destroyed_) r.stopped = true;
  }
  EraseStoppedRoutines();
  for (auto& root : roots_) autoplay_.Silence(*root);
  components_.clear();
  updatingComponents_.clear();
  awaitingStart_ = 0;
  roots_.clear();
}

void Engine::CollectComponents(GameObject& object) {
  for (const auto& component : object.components()) components_.push_back(component);
  for (const auto& child : object.children()) CollectComponents(*child);
}

void Engine::AwakeActive(GameObject& object) {
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) Awake(*component);
  autoplay_.Awake(object);
  for (const auto& child : object.children()) AwakeActive(*child);
}

void Engine::Awake(Component& component) {
  if (component.awoken_ || component.destroyed_) return;
  component.awoken_ = true;
  ++awaitingStart_;
  RunGuarded(component, "Awake", [&] { component.Awake(); });
}

std::shared_ptr<Component> Engine::NewComponent(const TypeInfo& type, GameObject& object,
                                                std::shared_ptr<ComponentArena> arena) {
  std::shared_ptr<Component> component = type.create(*this, std::move(arena));
  component->engine_ = this;
  component->object_ = &object;
  component->type_ = &type;
  for (const FieldInfo& field : type.fields) {
    if (field.bindName) field.bindName(*component, field.name);
  }
  return component;
}

namespace {
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& objects,
                       std::string_view name) {
  for (const auto& object : objects) {
    if (object->name() == name) return object.get();
    if (GameObject* found = FindByName(object->children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Engine::Find(std::string_view name) {
  if (GameObject* found = FindByName(roots_, name)) return found;
  return FindByName(persistent_, name);
}

GameObject* Engine::FindPath(std::string_view path) {
  if (GameObject* found = FindAtPath(roots_, path)) return found;
  return FindAtPath(persistent_, path);
}

GameObject& Engine::CreatePersistentObject(std::string name) {
  persistent_.push_back(std::make_unique<GameObject>(*this, std::move(name), nullptr));
  persistent_.back()->persistent = true;
  return *persistent_.back();
}

// ---- Controls

void Engine::SetActive(GameObject& object, bool active) {
  trace_.Call(active ? "object.activate" : "object.deactivate", {object.Path()});
  const bool wasActive = object.activeInHierarchy();
  object.SetActiveInitially(active);
  if (active && !wasActive && object.activeInHierarchy()) AwakeActive(object);
  if (!active && wasActive) autoplay_.Silence(object);
}

void Engine::Press(GameObject& button) {
  const Button* control = button.Get<Button>();
  if (control == nullptr) {
    LogError("'" + button.Path() + "' has no button");
    return;
  }
  if (!button.activeInHierarchy()) {
    LogWarning("button '" + button.Path() + "' is not active and cannot be pressed");
    return;
  }
  // Bindings may load a scene or change objects; work on a copy.
  const std::vector<ButtonBinding> bindings = control->bindings;
  for (const ButtonBinding& binding : bindings) RunBinding(button, binding);
}

void Engine::RunBinding(GameObject& button, const ButtonBinding& binding) {
  if (binding.object == nullptr) {
    LogError("button '" + button.Path() + "': the binding to '" + binding.target +
             "' was not resolved by a scene load");
    return;
  }
  if (binding.kind != ButtonBinding::Kind::Call) {
    SetActive(*binding.object, binding.kind == ButtonBinding::Kind::Activate);
    return;
  }
  CallOperation({binding.receiver, binding.call}, binding.operation, binding.argument);
}

OperationTarget Engine::FindOperation(GameObject& object, std::string_view component,
                                      std::string_view operation) {
  OperationTarget target;
  target.component = object.FindComponent(component);
  if (target.component != nullptr) {
    target.operation = target.component->type().FindOperation(operation);
  }
  return target;
}

void Engine::CallOperation(const OperationTarget& target, std::string_view operation,
                           const std::string& argument) {
  RunGuarded(*target.component, operation,
             [&] { target.operation->call(*target.component, argument); });
}

// ---- Errors

void Engine::ReportError(Component& component, std::string_view work, std::string_view what) {
  std::string line = component.type().name;
  line += " on '";
  line += component.gameObject().Path();
  line += "' (";
  line += work;
  line += "): ";
  line += what;
  LogError(line);
}

// ---- Delayed calls

void Engine::Invoke(Component& component, std::string_view method, float delay) {
  std::string label = component.type().name + "." + std::string(method);
  const OperationInfo* info = component.type().FindInvokable(method);
  if (info == nullptr) {
    ReportError(component, "Invoke", "no method named '" + std::string(method) + "'");
    return;
  }
  trace_.Call("invoke.schedule", {label, delay});
  delayed_.Schedule(time_ + static_cast<double>(delay), component.weak_from_this(), *info,
                    std::move(label));
}

void Engine::CancelInvoke(Component& component, std::string_view method) {
  const std::string label = component.type().name + "." + std::string(method);
  trace_.Call("invoke.cancel", {label});
  delayed_.Cancel(&component, label);
}

// ---- Routines

void Engine::StartRoutine(Component& component, std::string_view name, TypeTag type,
                          const void* argument) {
  auto it = component.type().routines.find(name);
  if (it == component.type().routines.end()) {
    ReportError(component, "StartRoutine", "no routine named '" + std::string(name) + "'");
    return;
  }
  if (it->second.argument != type) {
    ReportError(component, name, "wrong argument type for the routine");
    return;
  }
  trace_.Call("routine.start", {name});
  RunningRoutine running;
  running.owner = component.weak_from_this();
  running.ownerKey = &component;
  running.name = std::string(name);
  routines_.push_back(std::move(running));
  const std::size_t index = routines_.size() - 1;
  // The first step runs here, inside the start call.
  ++routineStepDepth_;
  routines_[index].routine = it->second.start(component, argument);
  AfterRoutineStep(index);
  --routineStepDepth_;
  EraseStoppedRoutines();
}

void Engine::StopRoutine(Component& component, std::string_view name) {
  trace_.Call("routine.stop", {name});
  for (RunningRoutine& r : routines_) {
    if (r.ownerKey == &component && r.name == name) r.stopped = true;
  }
  EraseStoppedRoutines();
}

void Engine::EraseStoppedRoutines() {
  // Entries stay in place while a routine step runs, so indices held by callers stay valid.
  if (routineStepDepth_ == 0) {
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.stopped; });
  }
}

std::size_t Engine::runningRoutines() const {
  return static_cast<std::size_t>(std::count_if(
      routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.stopped; }));
}

void Engine::AfterRoutineStep(std::size_t index) {
  RunningRoutine& r = routines_[index];
  if (r.stopped) return;
  if (r.routine.done()) {
    if (r.routine.promise().error) {
      auto owner = r.owner.lock();
      try {
        std::rethrow_exception(r.routine.promise().error);
      } catch (const std::exception& error) {
        if (owner) ReportError(*owner, r.name, error.what());
      }
    }
    trace_.Call("routine.end", {r.name});
    r.stopped = true;
    return;
  }
  r.waitFrame = frame_;
  r.deadline = r.routine.promise().wait == Routine::Wait::Seconds
                   ? time_ + static_cast<double>(r.routine.promise().seconds)
                   : time_;
}

void Engine::RunRoutines() {
  if (routines_.empty()) return;
  ++routineStepDepth_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RunningRoutine& r = routines_[i];
    if (r.stopped || r.waitFrame >= frame_ || time_ < r.deadline) continue;
    auto owner = r.owner.lock();
    if (!owner || owner->destroyed_) {
      r.stopped = true;
      continue;
    }
    routines_[i].routine.Resume();
    AfterRoutineStep(i);
  }
  --routineStepDepth_;
  EraseStoppedRoutines();
}

}  // namespace cs
