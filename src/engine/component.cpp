/*
 * Forwards a component's requests for time, delayed calls, routines and tracing to its engine,
 * passing the component itself as the target. All go through `engine_`, which Engine::NewComponent
 * sets after construction, so a component's constructor must not use them.
 */
#include "engine/component.h"

namespace cs {

float Component::DeltaTime() const {
  return engine_->deltaTime();
}

void Component::Invoke(std::string_view method, float delay) {
  engine_->scheduler().Invoke(*this, method, delay);
}

void Component::CancelInvoke(std::string_view method) {
  engine_->scheduler().CancelInvoke(*this, method);
}

void Component::TraceSubscription(std::string_view event) const {
  std::string operation(event);
  operation += ".subscribe";
  engine_->trace().Call(operation);
}

void Component::StartRoutineWith(std::string_view name, TypeTag type, const void* argument) {
  engine_->scheduler().StartRoutine(*this, name, type, argument);
}

void Component::StopRoutine(std::string_view name) {
  engine_->scheduler().StopRoutine(*this, name);
}

}  // namespace cs
