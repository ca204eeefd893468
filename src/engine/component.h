// The component base: the engine's hooks and the services a component may use.
//
// Hooks, in the order the scene tree calls them (see Engine for the frame order):
//   Awake()  — creation hook, once, when the component's object is first active in the
//              hierarchy (at scene load, or when the object is activated later);
//   Start()  — once, before the component's first Update;
//   Update() — every frame while the object is active in the hierarchy.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/event.h"
#include "base/type_tag.h"
#include "engine/engine.h"
#include "engine/guarded_work.h"

namespace cs {

class Engine;
class GameObject;
struct TypeInfo;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}

  GameObject& gameObject() const { return *object_; }
  Engine& engine() const { return *engine_; }
  const TypeInfo& type() const { return *type_; }

 protected:
  // Seconds since the previous frame.
  float DeltaTime() const;

  // Calls this component's method (registered as Method or Operation) once after `delay`
  // seconds. Every request stands alone; an unknown name is logged as an error.
  void Invoke(std::string_view method, float delay);
  // Drops every pending delayed call of `method` on this component.
  void CancelInvoke(std::string_view method);

  // Starts a registered routine; its first step runs inside this call.
  void StartRoutine(std::string_view name) { StartRoutineWith(name, nullptr, nullptr); }
  template <class A>
  void StartRoutine(std::string_view name, const A& argument) {
    StartRoutineWith(name, TypeTagFor<A>(), &argument);
  }
  // Ends every routine of this component started under `name`.
  void StopRoutine(std::string_view name);

  // Subscribes to an event, traced as `NAME.subscribe` for a named event. The handler
  // runs only while this component exists, under the engine's guard (a missing reference is
  // logged, not propagated).
  template <class... Args, class F>
  void Subscribe(Event<Args...>& event, std::string handlerName, F handler) {
    if (!event.name().empty()) TraceSubscription(event.name());
    std::weak_ptr<Component> self = weak_from_this();
    Trace* trace = &engine_->trace();
    event.Subscribe(
        [self, trace, name = std::move(handlerName),
         handler = std::move(handler)](const Args&... args) {
          auto alive = self.lock();
          if (alive && !alive->destroyed_) {
            RunGuarded(*trace, *alive, name, [&] { handler(args...); });
          }
        },
        self);
  }

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneTree;
  friend class Scheduler;
  void TraceSubscription(std::string_view event) const;
  void StartRoutineWith(std::string_view name, TypeTag type, const void* argument);

  // The flags come first, beside the virtual table pointer: the frame loop reads the
  // component's first bytes only.
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  // The object's activeInHierarchy, mirrored here by the object so the frame loop reads
  // only the component.
  bool inActiveObject_ = false;
  Engine* engine_ = nullptr;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
};

}  // namespace cs
