/*
 * Runs the frame sequence, carries out scene loads and creates components. A load request only
 * records a name, and perhaps a scene already built; the next Frame acts on it before any Start or
 * Update. The new scene is fully read before the old one is touched.
 */
#include "engine/engine.h"

#include "base/excerpt.h"
#include "engine/backend.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

Engine::Engine(const Registry& registry, Backend& backend, TraceSink& sink)
    : registry_(&registry), backend_(&backend), trace_(sink, [this] { return clock_.time; }) {
  backend.Attach(*this);
  random_.TraceTo(trace_);
}

Engine::~Engine() {
  // Tearing down is not the app's work: the sounds stop without trace lines.
  trace_.Close();
  // Routines end while the components they belong to still exist.
  scheduler_.EndAllRoutines();
  scene_.UnloadScene();
}

void Engine::Frame(float deltaTime) {
  clock_.Advance(deltaTime);
  // Tested once per frame, so a load requested from an Update or a delayed call waits for the next
  // frame.
  if (loadRequested_) CarryOutSceneLoad();
  scene_.RunStarts();
  scene_.RunUpdates();
  scheduler_.RunDueCalls();
  scheduler_.RunRoutines();
  backend_->EndFrame(*this);
}

// ---- Scenes

void Engine::LoadScene(std::string_view name) {
  trace_.Call("scene.load", {name});
  requestedScene_ = std::string(name);
  // Drops a scene handed over by an earlier request, which would otherwise be loaded under the new
  // name. The overload below therefore stores its scene after calling this one.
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
      // Nothing has been unloaded yet, so the current scene simply carries on.
      return;
    }
  }
  services_.SceneUnloading();
  scene_.DestroySceneComponents();
  // Routines of destroyed components end with them, before the components go.
  scheduler_.EndRoutinesOfDestroyed();
  scene_.ReplaceScene(requestedScene_, std::move(scene.roots));
  services_.SceneLoaded(requestedScene_);
}

std::shared_ptr<Component> Engine::NewComponent(const TypeInfo& type, GameObject& object,
                                                std::shared_ptr<ComponentArena> arena) {
  std::shared_ptr<Component> component = type.create(*this, std::move(arena));
  // The back pointers are set only after the constructor has run; the caller triggers Awake later.
  component->engine_ = this;
  component->object_ = &object;
  component->type_ = &type;
  for (const FieldInfo& field : type.fields) {
    if (field.bindName) field.bindName(*component, field.name);
  }
  return component;
}

}  // namespace cs
