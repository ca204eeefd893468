// The work components ask for later: delayed calls by method name, and routines (C++20
// coroutines, routine.h) started and stopped by name.
//
// A delayed call runs at frame step 4 of the first frame whose time has reached its due time,
// with the others due by due time, then by request order; a call requested while they run
// waits for the next frame. A routine's first step runs inside the start call; later steps
// run at step 5 as their waits (NextFrame, WaitSeconds) allow. Work for a destroyed component
// is dropped without a call; an error raised by a piece of work is logged (guarded_work.h),
// and a routine that raised ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/type_tag.h"
#include "engine/delayed_calls.h"
#include "engine/frame_clock.h"
#include "engine/routine.h"

namespace cs {

class Component;
class Trace;

class Scheduler {
 public:
  // Writes its trace lines (invoke.*, routine.*) and errors to `trace`; reads the time from
  // `clock`.
  Scheduler(Trace& trace, const FrameClock& clock) : trace_(&trace), clock_(&clock) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- Delayed calls
  // Calls `method` (registered as Method or Operation) on `component` once after `delay`
  // seconds. An unknown name is logged as an error.
  void Invoke(Component& component, std::string_view method, float delay);
  // Drops every pending delayed call of `method` on `component`.
  void CancelInvoke(Component& component, std::string_view method);
  const DelayedCalls& delayedCalls() const { return delayed_; }

  // ---- Routines
  // Starts a registered routine of `component`; `type` and `argument` describe its one
  // argument (both null for none).
  void StartRoutine(Component& component, std::string_view name, TypeTag type,
                    const void* argument);
  // Ends every routine of `component` started under `name`.
  void StopRoutine(Component& component, std::string_view name);
  std::size_t runningRoutines() const;
  // The time of the earliest timed work to come: a delayed call, or a routine's wait (a
  // routine waiting for the next frame is due now); infinity when nothing is timed. A backend
  // that runs frames less often while the screen stands still wakes for it.
  double nextDue() const;
  // Ends the routines whose component is destroyed or gone, without trace lines.
  void EndRoutinesOfDestroyed();
  // Ends every routine, without trace lines (teardown).
  void EndAllRoutines() { routines_.clear(); }

  // ---- Frame steps 4 and 5
  void RunDueCalls();
  void RunRoutines();

 private:
  struct RunningRoutine {
    std::weak_ptr<Component> owner;
    const Component* ownerKey = nullptr;
    std::string name;
    Routine routine;
    std::uint64_t waitFrame = 0;
    double deadline = 0;
    bool stopped = false;
  };

  // After a routine step: end it on error or completion, else record its wait.
  void AfterRoutineStep(std::size_t index);
  void EraseStoppedRoutines();

  Trace* trace_;
  const FrameClock* clock_;
  DelayedCalls delayed_;
  std::vector<RunningRoutine> routines_;
  int routineStepDepth_ = 0;
};

}  // namespace cs
