// Routines: C++20 coroutines that a component starts and stops by name.
//
//   Routine Pulse(Vec3 target) {
//     ...                       // first step: runs inside StartRoutine
//     co_await NextFrame{};     // resumes one frame later (frame step 5)
//     co_await WaitSeconds{2};  // resumes on the first frame at or after the deadline,
//   }                           // never in the frame that started the wait
//
// The engine owns running routines; a routine ends when its body returns, when it is stopped
// by name, when it raises (the error is logged) or when its component is destroyed.
#pragma once

#include <cstddef>
#include <exception>
#include <utility>

#include "engine/coroutine_compat.h"

namespace cs {

class Routine {
 public:
  enum class Wait { None, NextFrame, Seconds };

  struct promise_type {
    Wait wait = Wait::None;
    float seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Frames come from a pool of recycled blocks, so starting a routine once the pool has
    // warmed up allocates nothing (the engine runs on one thread).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool done() const { return !handle_ || handle_.done(); }
  promise_type& promise() const { return handle_.promise(); }
  // Runs the routine's next step; the caller checks promise().error afterwards.
  void Resume() {
    Handle handle = handle_;  // this object may move while the step runs
    handle.promise().wait = Wait::None;
    handle.resume();
  }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().wait = Routine::Wait::NextFrame;
  }
  void await_resume() const noexcept {}
};

// co_await WaitSeconds{s}: resume on the first later frame whose time has reached now + s.
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().wait = Routine::Wait::Seconds;
    handle.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

}  // namespace cs
