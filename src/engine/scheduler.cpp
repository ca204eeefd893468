/*
 * Runs components' delayed calls and routines against the engine clock. Both hold their component
 * weakly and check it again before running, so work for a destroyed one is dropped. Routines live
 * in a vector addressed by index, because a step may start or stop others: stopping only sets a
 * flag, and flagged entries are erased once no step is on the stack.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <exception>

#include "base/trace.h"
#include "engine/component.h"
#include "engine/guarded_work.h"
#include "engine/registry.h"

namespace cs {

// ---- Delayed calls

void Scheduler::Invoke(Component& component, std::string_view method, float delay) {
  std::string label = component.type().name + "." + std::string(method);
  const OperationInfo* info = component.type().FindInvokable(method);
  if (info == nullptr) {
    ReportWorkError(*trace_, component, "Invoke", "no method named '" + std::string(method) + "'");
    return;
  }
  trace_->Call("invoke.schedule", {label, delay});
  delayed_.Schedule(clock_->time + static_cast<double>(delay), component.weak_from_this(), *info,
                    std::move(label));
}

void Scheduler::CancelInvoke(Component& component, std::string_view method) {
  // Must be built exactly as in Invoke, since the call is matched by component and label.
  const std::string label = component.type().name + "." + std::string(method);
  trace_->Call("invoke.cancel", {label});
  delayed_.Cancel(&component, label);
}

void Scheduler::RunDueCalls() {
  // Most frames have no call due: they make no call record.
  if (!delayed_.AnyDue(clock_->time)) return;
  // Taken before the loop, so that calls scheduled by a running method are held for a later pass;
  // a method invoking itself with delay 0 could otherwise keep the loop going.
  const std::uint64_t limit = delayed_.nextOrder();
  DelayedCalls::Call call;
  while (delayed_.PopDue(clock_->time, limit, call)) {
    auto target = call.target.lock();
    if (!target || target->destroyed_) continue;
    RunGuarded(*trace_, *target, call.label, [&] { call.method->call(*target, std::string()); });
  }
}

// ---- Routines

void Scheduler::StartRoutine(Component& component, std::string_view name, TypeTag type,
                             const void* argument) {
  auto it = component.type().routines.find(name);
  if (it == component.type().routines.end()) {
    ReportWorkError(*trace_, component, "StartRoutine",
                    "no routine named '" + std::string(name) + "'");
    return;
  }
  // The argument travels as a bare pointer, so this comparison is what guards its type.
  if (it->second.argument != type) {
    ReportWorkError(*trace_, component, name, "wrong argument type for the routine");
    return;
  }
  trace_->Call("routine.start", {name});
  RunningRoutine running;
  running.owner = component.weak_from_this();
  running.ownerKey = &component;
  running.name = std::string(name);
  // Listed before the first step, so that step can already stop its own routine by name.
  routines_.push_back(std::move(running));
  const std::size_t index = routines_.size() - 1;
  // The first step runs here, inside the start call.
  ++routineStepDepth_;
  // The right side is evaluated first, so the index is looked up after the step, which may have
  // started other routines and moved the vector's storage.
  routines_[index].routine = it->second.start(component, argument);
  AfterRoutineStep(index);
  --routineStepDepth_;
  EraseStoppedRoutines();
}

void Scheduler::StopRoutine(Component& component, std::string_view name) {
  trace_->Call("routine.stop", {name});
  for (RunningRoutine& r : routines_) {
    if (r.ownerKey == &component && r.name == name) r.stopped = true;
  }
  EraseStoppedRoutines();
}

void Scheduler::EndRoutinesOfDestroyed() {
  for (RunningRoutine& r : routines_) {
    auto owner = r.owner.lock();
    if (!owner || owner->destroyed_) r.stopped = true;
  }
  EraseStoppedRoutines();
}

void Scheduler::EraseStoppedRoutines() {
  // Entries stay in place while a routine step runs, so indices held by callers stay valid.
  if (routineStepDepth_ == 0) {
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.stopped; });
  }
}

std::size_t Scheduler::runningRoutines() const {
  return static_cast<std::size_t>(std::count_if(
      routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.stopped; }));
}

double Scheduler::nextDue() const {
  double due = delayed_.nextDue();
  for (const RunningRoutine& r : routines_) {
    if (!r.stopped) due = std::min(due, r.deadline);
  }
  return due;
}

void Scheduler::AfterRoutineStep(std::size_t index) {
  RunningRoutine& r = routines_[index];
  if (r.stopped) return;
  // A finished routine stays suspended at its end until it is destroyed, so its promise and error
  // can still be read.
  if (r.routine.done()) {
    if (r.routine.promise().error) {
      auto owner = r.owner.lock();
      try {
        std::rethrow_exception(r.routine.promise().error);
      } catch (const std::exception& error) {
        if (owner) ReportWorkError(*trace_, *owner, r.name, error.what());
      }
    }
    trace_->Call("routine.end", {r.name});
    r.stopped = true;
    return;
  }
  // Stepped in frame 7 at time 10, WaitSeconds{2} gives deadline 12 and NextFrame gives 10;
  // waitFrame 7 holds both back until frame 8 at the earliest.
  r.waitFrame = clock_->frame;
  r.deadline = r.routine.promise().wait == Routine::Wait::Seconds
                   ? clock_->time + static_cast<double>(r.routine.promise().seconds)
                   : clock_->time;
}

void Scheduler::RunRoutines() {
  if (routines_.empty()) return;
  ++routineStepDepth_;
  // Routines started during this pass lie beyond the count; they have had their first step
  // already.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RunningRoutine& r = routines_[i];
    if (r.stopped || r.waitFrame >= clock_->frame || clock_->time < r.deadline) continue;
    auto owner = r.owner.lock();
    if (!owner || owner->destroyed_) {
      r.stopped = true;
      continue;
    }
    // `r` must not be used from here on: the step may grow the vector and leave it dangling.
    // `owner` keeps the component alive meanwhile.
    routines_[i].routine.Resume();
    AfterRoutineStep(i);
  }
  --routineStepDepth_;
  EraseStoppedRoutines();
}

}  // namespace cs
